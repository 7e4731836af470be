#pragma once
// What a crash leaves behind: the signal and a backtrace in the log file (stderr when there is none),
// and one line on stderr saying where. The process then ends by the same signal, so a core dump or
// the caller's exit status still tells the truth.
namespace mm {

class CrashReport {
 public:
  // For SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL; call again after the log file changes.
  static void Install();
};

}  // namespace mm
