#pragma once
// Game pad mappings beyond the ones SDL knows: a gamecontrollerdb.txt in the player's data folder, or
// the file that SDL_GAMECONTROLLERCONFIG_FILE names. A bad file is one log line; SDL's own mappings
// stay either way.
#include <filesystem>
#include <optional>

namespace mm {

// The file to read, if there is one: SDL_GAMECONTROLLERCONFIG_FILE, else `dataFolder`/gamecontrollerdb.txt.
std::optional<std::filesystem::path> PadMappingsFile(const std::filesystem::path& dataFolder);
// SDL reads the file SDL_GAMECONTROLLERCONFIG_FILE names itself, unbounded, when its pads start: called
// before that, the file is left to LoadPadMappings.
void LeavePadMappingsToTheGame();
// Adds the file's mappings for this platform; the number added, or -1 (with the log line) when the
// file cannot be read or holds none.
int LoadPadMappings(const std::filesystem::path& file);

}  // namespace mm
