#include "platform/services/link_opener.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/log.h"

extern char** environ;

namespace mm {

LinkOpener::LinkOpener(std::string program) : program_(std::move(program)) {}

// Openers still running are left to finish; the ones already done are reaped so none lingers.
LinkOpener::~LinkOpener() { ReapFinished(); }

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
           return p == std::tolower(static_cast<unsigned char>(t));
         });
}

// Why a link must not reach the opener, or nothing. Only web pages and the store open: another scheme
// could run a file or a script, a leading "-" would read as an option, and a NUL would cut the link short.
std::string Refusal(const std::string& url) {
  if (url.empty()) return "the link is empty";
  if (url.find('\0') != std::string::npos) return "the link holds a NUL character";
  if (url.front() == '-') return "the link starts with \"-\"";
  for (std::string_view scheme : {"http://", "https://", "market:"})
    if (StartsWithNoCase(url, scheme)) return {};
  return "only http, https and market links are opened, not \"" + url + "\"";
}

}  // namespace

bool LinkOpener::Open(const std::string& url) {
  ReapFinished();
  if (std::string refusal = Refusal(url); !refusal.empty()) {
    Log::Warning("link not opened: " + refusal);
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
