/*
 * Finds the base folder for each kind of file and makes folders that only this account can read.
 * An app folder, once set, wins over the environment, which wins over the home folder. That choice
 * is shared static state read on each call, so paths obtained before UseAppFolder do not follow
 * it.
 */
#include "platform/core/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace mm {
namespace {

constexpr const char* kApp = "marksman";

std::filesystem::path Absolute(const char* variable) {
  const char* value = std::getenv(variable);
  std::filesystem::path path = value ? value : "";
  // An unset, empty or relative value gives an empty path, which callers take as not set.
  return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path& AppFolder() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path Under(const char* variable, const char* homeSuffix) {
  if (!AppFolder().empty()) return AppFolder();
  if (auto xdg = Absolute(variable); !xdg.empty()) return xdg / kApp;
  auto home = UserFolders::Home();
  return home.empty() ? home : home / homeSuffix / kApp;
}

}  // namespace

std::filesystem::path UserFolders::Home() {
  if (auto home = Absolute("HOME"); !home.empty()) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when it has no limit to report, hence the fallback size.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) return {};
  std::filesystem::path home = found->pw_dir;
  return home.is_absolute() ? home : std::filesystem::path();
}

void UserFolders::UseAppFolder(std::filesystem::path folder) { AppFolder() = std::move(folder); }

std::filesystem::path UserFolders::Data() { return Under("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path UserFolders::Config() { return Under("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path UserFolders::State() { return Under("XDG_STATE_HOME", ".local/state"); }

bool UserFolders::MakePrivate(const std::filesystem::path& folder, std::string& error) {
  std::vector<std::filesystem::path> missing;
  std::error_code ec;
  // Climbs from the folder to the first ancestor that exists, so missing holds the deepest first.
  // With only /a there, /a/b/c gives /a/b/c, then /a/b, and the loop below makes them in reverse.
  for (auto p = folder; !p.empty() && !std::filesystem::exists(p, ec); p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it)
    if (mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot make the folder " + it->string() + ": " + std::strerror(errno);
      return false;
    }
  // EEXIST is let through above, so a plain file at this path is caught here.
  if (!std::filesystem::is_directory(folder, ec)) {
    error = folder.string() + " is not a folder";
    return false;
  }
  return true;
}

}  // namespace mm
