#pragma once
// Start-up shared by the headless run and the window: where the data is, the seed, the store, and the
// first scene.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/options.h"

namespace mm::app {

// Start-up cannot go on; main prints the one-line message and exits with `exitCode`.
struct StartError : std::runtime_error {
  StartError(const std::string& message, int exitCode) : std::runtime_error(message), exitCode(exitCode) {}
  int exitCode;
};

// The store file when --prefs is not given: $XDG_DATA_HOME/marksman (when it is an absolute path), else
// $HOME/.local/share/marksman. Throws StartError when neither can be had.
std::filesystem::path DefaultPrefsPath();

// Assets root, seed, preference store; then loads the start scene. A scripted run without --prefs
// starts from an empty store in memory, so it never touches the player's store and repeats exactly.
void StartUp(const Options& options);

// Closes the store (folding its log into the file) before the process ends.
void ShutDown();

}  // namespace mm::app
