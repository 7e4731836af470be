#include "platform/core/crash_report.h"

#include <execinfo.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/core/log_file.h"

#if MARKSMAN_HAVE_LIBDW
#include <cxxabi.h>
#include <elfutils/libdwfl.h>

#include <cstdio>
#include <cstdlib>
#endif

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
constexpr int kMaxFrames = 64;
// Naming the frames reads the debug information from disk; a crash inside the allocator can leave it stuck.
constexpr int kNamingLimitMs = 5000;

// Made before any crash: the handler may only write what is already there.
int reportFd = STDERR_FILENO;
char whereLine[512];
// A stack overflow leaves no stack to report on: the handler runs on its own.
alignas(16) char handlerStack[256 * 1024];  // naming the frames runs on a copy of it

void Write(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    ssize_t n = write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

#if MARKSMAN_HAVE_LIBDW
std::string Demangled(const char* symbol) {
  int status = 0;
  char* plain = abi::__cxa_demangle(symbol, nullptr, nullptr, &status);
  std::string name = status == 0 ? plain : symbol;
  std::free(plain);
  return name;
}

std::string FrameLine(Dwfl* dwfl, int index, Dwarf_Addr pc) {
  // Each address but the faulting one is where a call returns to: the call is the instruction before it.
  Dwarf_Addr at = pc - 1;
  std::string line = "  #" + std::to_string(index) + " ";
  Dwfl_Module* module = dwfl_addrmodule(dwfl, at);
  const char* symbol = module ? dwfl_module_addrname(module, at) : nullptr;
  line += symbol ? Demangled(symbol) : "??";
  Dwfl_Line* source = module ? dwfl_module_getsrc(module, at) : nullptr;
  int number = 0;
  const char* file = source ? dwfl_lineinfo(source, nullptr, &number, nullptr, nullptr, nullptr) : nullptr;
  if (file) line += " at " + std::string(file) + ":" + std::to_string(number);
  if (module) {
    Dwarf_Addr start = 0;
    const char* path = dwfl_module_info(module, nullptr, &start, nullptr, nullptr, nullptr, nullptr, nullptr);
    const char* slash = path ? std::strrchr(path, '/') : nullptr;
    char offset[32];
    std::snprintf(offset, sizeof offset, "+0x%llx", static_cast<unsigned long long>(pc - start));
    line += std::string(" (") + (slash ? slash + 1 : path ? path : "?") + offset + ")";
  }
  return line + "\n";
}

// In a child of the crashed process, which has its memory as it was: reading debug information allocates,
// which the crashed process itself must not do.
bool WriteNamedFrames(pid_t crashed, void* const* frames, int count) {
  char* debugPath = nullptr;
  Dwfl_Callbacks callbacks{};
  callbacks.find_elf = dwfl_linux_proc_find_elf;
  callbacks.find_debuginfo = dwfl_standard_find_debuginfo;
  callbacks.debuginfo_path = &debugPath;
  Dwfl* dwfl = dwfl_begin(&callbacks);
  if (!dwfl) return false;
  bool reported = dwfl_linux_proc_report(dwfl, crashed) == 0 && dwfl_report_end(dwfl, nullptr, nullptr) == 0;
  std::string text;
  for (int i = 0; reported && i < count; ++i) text += FrameLine(dwfl, i, reinterpret_cast<Dwarf_Addr>(frames[i]));
  dwfl_end(dwfl);
  if (reported) Write(reportFd, text.c_str());
  return reported;
}

// The child is made by the system call itself: the C library's fork runs handlers that take the allocator's
// locks, which the crash may hold.
bool NamedFramesWritten(void* const* frames, int count) {
  pid_t crashed = getpid();
  pid_t child = static_cast<pid_t>(syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0));
  if (child == 0) {
    for (const Fatal& f : kFatal) ::signal(f.signal, SIG_DFL);
    _exit(WriteNamedFrames(crashed, frames, count) ? 0 : 1);
  }
  if (child < 0) return false;
  for (int waited = 0; waited < kNamingLimitMs; waited += 10) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    timespec tick{0, 10'000'000};
    nanosleep(&tick, nullptr);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return false;
}
#else
bool NamedFramesWritten(void* const*, int) { return false; }
#endif

void OnCrash(int signal) {
  const char* name = "a fatal signal";
  for (const Fatal& f : kFatal)
    if (f.signal == signal) name = f.name;
  Write(reportFd, "crashed on ");
  Write(reportFd, name);
  Write(reportFd, "\nbacktrace:\n");
  void* frames[kMaxFrames];
  int count = backtrace(frames, kMaxFrames);
  // The first frame is this handler's own.
  if (!NamedFramesWritten(frames + 1, count - 1)) backtrace_symbols_fd(frames + 1, count - 1, reportFd);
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
