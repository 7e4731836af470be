#include "platform/services/link_opener.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/core/log.h"

namespace mm {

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
  return "only http, https and market links are opened, not " + Quoted(url);
}

#ifndef __ANDROID__
// SDL hands the link to xdg-open from a process of its own and cannot tell when the program is missing.
bool DesktopOpenerFound() {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    const std::filesystem::path program = std::filesystem::path(dirs.substr(0, colon)) / "xdg-open";
    if (access(program.c_str(), X_OK) == 0) return true;
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
  }
  return false;
}

// The opener starts from a copy of this process: marked so, no descriptor of ours but the standard three
// (the store, the log, a trace, a library's) reaches it.
void KeepDescriptorsFromPrograms() {
  DIR* fds = opendir("/proc/self/fd");
  if (!fds) return;
  const int own = dirfd(fds);
  while (const dirent* entry = readdir(fds)) {
    const int fd = std::atoi(entry->d_name);
    if (fd > STDERR_FILENO && fd != own) fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
  }
  closedir(fds);
}
#endif

}  // namespace

bool LinkOpener::Open(const std::string& url) {
  if (std::string refusal = Refusal(url); !refusal.empty()) {
    Log::Warning("link not opened: " + refusal);
    return false;
  }
#ifndef __ANDROID__
  if (!DesktopOpenerFound()) {
    Log::Error("link not opened: cannot start xdg-open: no such program on the PATH");
    return false;
  }
  KeepDescriptorsFromPrograms();
#endif
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error(std::string("link not opened: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace mm
