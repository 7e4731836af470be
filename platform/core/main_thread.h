#pragma once
// The thread the process started on. The engine, the game, the log's sinks and the trace run there and
// nowhere else, so none of them needs a lock; debug builds stop at once when that is broken.
namespace mm {

class MainThread {
 public:
  static bool IsCurrent();
  // Debug builds abort with `what` when called on another thread; release builds do nothing.
  static void Expect(const char* what) {
#ifndef NDEBUG
    if (!IsCurrent()) Fail(what);
#else
    (void)what;
#endif
  }

 private:
  [[noreturn]] static void Fail(const char* what);
};

}  // namespace mm
