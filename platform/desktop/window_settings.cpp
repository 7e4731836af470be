/*
 * Keeps one boolean as a small JSON object, so the window can reopen the way the player left it.
 * Trouble in either direction ends as a log line and a plain result, not an exception: loading
 * falls back to a default-made value, and a save that cannot be written returns false.
 */
#include "platform/desktop/window_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/bounded_file.h"
#include "platform/core/log.h"
#include "platform/core/user_folders.h"

namespace mm {

WindowSettings WindowSettings::Load(const std::filesystem::path& folder) {
  std::filesystem::path file = folder / kFile;
  std::error_code ec;
  // An empty folder would leave a bare file name, looked up in the working directory, so it is
  // turned away first.
  if (folder.empty() || !std::filesystem::exists(file, ec)) return {};
  try {
    nlohmann::json doc = BoundedFile::ReadJson(file, BoundedFile::kSettingsBytes);
    WindowSettings s;
    // Thrown to reach the handler below, so a wrong shape and a failed parse end alike.
    if (!doc.is_object() || !doc.contains("fullscreen") || !doc["fullscreen"].is_boolean())
      throw std::runtime_error(file.string() + ": expected {\"fullscreen\": true or false}");
    s.fullscreen = doc["fullscreen"].get<bool>();
    return s;
  } catch (const std::exception& e) {
    Log::Warning("window settings: " + std::string(e.what()) + "; the window opens as by default");
    return {};
  }
}

bool WindowSettings::Save(const std::filesystem::path& folder) const {
  std::filesystem::path file = folder / kFile, fresh = folder / (std::string(kFile) + ".new");
  std::error_code ec;
  std::string error;
  if (!UserFolders::MakePrivate(folder, error)) {
    Log::Warning("window settings: " + error);
    return false;
  }
  // Made by this account for it alone, before the stream opens it, whatever the umask.
  std::filesystem::remove(fresh, ec);
  if (int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0) close(fd);
  {
    std::ofstream out(fresh, std::ios::trunc);
    out << nlohmann::json{{"fullscreen", fullscreen}}.dump() << "\n";
    // Flushed before the test, because a buffered write may fail only when it is pushed out.
    out.flush();
    if (!out) {
      Log::Warning("window settings: cannot write " + fresh.string());
      return false;
    }
  }
  // The stream closed at the end of its scope, so the renamed file is complete.
  std::filesystem::rename(fresh, file, ec);
  if (ec) {
    Log::Warning("window settings: cannot write " + file.string() + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace mm
