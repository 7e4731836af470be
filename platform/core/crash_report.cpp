#include "platform/core/crash_report.h"

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/core/log_file.h"

namespace mm {
namespace {

struct Fatal {
  int signal;
  const char* name;
};
constexpr Fatal kFatal[] = {{SIGSEGV, "SIGSEGV (invalid memory access)"},
                            {SIGABRT, "SIGABRT (aborted)"},
                            {SIGBUS, "SIGBUS (bad memory access)"},
                            {SIGFPE, "SIGFPE (arithmetic error)"},
                            {SIGILL, "SIGILL (illegal instruction)"}};

// Made before any crash: the handler may only write what is already there.
int reportFd = STDERR_FILENO;
char whereLine[512];
// A stack overflow leaves no stack to report on: the handler runs on its own.
alignas(16) char handlerStack[64 * 1024];

void Write(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    ssize_t n = write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

void OnCrash(int signal) {
  const char* name = "a fatal signal";
  for (const Fatal& f : kFatal)
    if (f.signal == signal) name = f.name;
  Write(reportFd, "crashed on ");
  Write(reportFd, name);
  Write(reportFd, "\nbacktrace:\n");
  void* frames[64];
  backtrace_symbols_fd(frames, backtrace(frames, 64), reportFd);
  Write(STDERR_FILENO, "marksman: crashed on ");
  Write(STDERR_FILENO, name);
  Write(STDERR_FILENO, whereLine);
  ::signal(signal, SIG_DFL);
  raise(signal);  // delivered as the handler returns, now to the default action
}

}  // namespace

void CrashReport::Install() {
  void* warm[1];
  backtrace(warm, 1);  // the first call loads the unwinder, which a signal handler must not
  int fd = LogFile::Descriptor();
  reportFd = fd >= 0 ? fd : STDERR_FILENO;
  std::string where = fd >= 0 ? "; the backtrace is in " + LogFile::Path().string() + "\n" : "\n";
  std::strncpy(whereLine, where.c_str(), sizeof whereLine - 1);
  stack_t stack{};
  stack.ss_sp = handlerStack;
  stack.ss_size = sizeof handlerStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = OnCrash;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const Fatal& f : kFatal) sigaction(f.signal, &action, nullptr);
}

}  // namespace mm
