#pragma once
// The player's own folders for the game, by the XDG base directory rules: data (the store, analytics,
// pad mappings), config (bindings and window settings) and state (the log). Each is
// $XDG_<KIND>_HOME/marksman when that is an absolute path, else under the home folder: $HOME, else the
// account's home from the password database, so a session started without HOME still has one. On a phone
// the system gives the app one folder of its own (SDL_GetPrefPath): the shell hands it over at start.
#include <filesystem>
#include <string>

namespace mm {

class UserFolders {
 public:
  // Empty when no home folder can be found at all.
  static std::filesystem::path Data();
  static std::filesystem::path Config();
  static std::filesystem::path State();
  static std::filesystem::path Home();
  // From now on data, config and state all lie in `folder` (a phone's folder for the app); empty goes back to XDG.
  static void UseAppFolder(std::filesystem::path folder);
  // Makes `folder` and any folder above it that is missing, readable by this account only whatever the
  // umask (folders already there are left as they are); false with the reason in `error`.
  static bool MakePrivate(const std::filesystem::path& folder, std::string& error);
};

}  // namespace mm
