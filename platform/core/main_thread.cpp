#include "platform/core/main_thread.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace mm {

namespace {
std::thread::id StartThread() {
  static const std::thread::id id = std::this_thread::get_id();
  return id;
}
// Noted while statics are made, before main, which is on the thread the process started on.
[[maybe_unused]] const bool kNoted = (StartThread(), true);
}  // namespace

bool MainThread::IsCurrent() { return std::this_thread::get_id() == StartThread(); }

void MainThread::Fail(const char* what) {
  std::fprintf(stderr, "marksman: %s runs on the main thread only\n", what);
  std::abort();
}

}  // namespace mm
