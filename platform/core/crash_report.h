#pragma once
// What a crash leaves behind: the signal and a backtrace in the log file (stderr when there is none),
// and one line on stderr saying where. Each frame is named by its function, source file and line when the
// executable's debug information can be found (its own, or the file of its build id under /usr/lib/debug);
// otherwise by module and offset, which the build's symbols name later. The process then ends by the same
// signal, so a core dump or the caller's exit status still tells the truth.
namespace mm {

class CrashReport {
 public:
  // For SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL; call again after the log file changes.
  static void Install();
};

}  // namespace mm
