#pragma once
// What the player chose for the window and expects again next time (for now, fullscreen or not), kept
// in window.json in the player's config folder.
#include <filesystem>

namespace mm {

struct WindowSettings {
  static constexpr const char* kFile = "window.json";
  bool fullscreen = false;

  // A missing file gives the defaults; a bad one too, with a log line naming it.
  static WindowSettings Load(const std::filesystem::path& folder);
  // Written whole beside the old file and renamed over it, so a crash never leaves half a file; false
  // with a log line when it cannot be written.
  bool Save(const std::filesystem::path& folder) const;
};

}  // namespace mm
