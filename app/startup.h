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

// The store file when --prefs is not given: prefs.sqlite in the player's data folder; none when there is
// no home folder at all.
std::optional<std::filesystem::path> DefaultPrefsPath();

// Every log line of the run goes to marksman.log in the player's state folder, and only warnings and
// errors to stderr; a crash writes its backtrace there. Scripted runs keep their log in the trace.
void StartLog(const Options& options);

// The game's data: --assets, else the folder beside the executable (share/marksman/assets).
void FindAssets(const Options& options);

// Seed, preference store; then loads the start scene. A scripted run without --prefs
// starts from an empty store in memory, so it never touches the player's store and repeats exactly.
void StartUp(const Options& options);

// Closes the store (folding its log into the file) before the process ends.
void ShutDown();

}  // namespace mm::app
