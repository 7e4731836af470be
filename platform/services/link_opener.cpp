#include "platform/services/link_opener.h"

#include <algorithm>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/log.h"

extern char** environ;

namespace mm {

LinkOpener::LinkOpener(std::string program) : program_(std::move(program)) {}

// Openers still running are left to finish; the ones already done are reaped so none lingers.
LinkOpener::~LinkOpener() { ReapFinished(); }

bool LinkOpener::Open(const std::string& url) {
  ReapFinished();
  if (url.empty()) {
    Log::Warning("link not opened: the link is empty");
    return false;
  }
  std::vector<char> program(program_.begin(), program_.end()), link(url.begin(), url.end());
  program.push_back('\0');
  link.push_back('\0');
  char* argv[] = {program.data(), link.data(), nullptr};
  pid_t pid = 0;
  int error = posix_spawnp(&pid, program.data(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Error("link not opened: cannot start " + program_ + ": " + std::strerror(error));
    return false;
  }
  running_.push_back(pid);
  return true;
}

void LinkOpener::WaitAll() {
  for (pid_t pid : running_) waitpid(pid, nullptr, 0);
  running_.clear();
}

void LinkOpener::ReapFinished() {
  std::erase_if(running_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace mm
