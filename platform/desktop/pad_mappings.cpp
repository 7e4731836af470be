/*
 * Picks a mapping file, reads it within a size limit and hands its text to SDL. Failures end in a
 * warning and -1, so the caller can go on with the mappings SDL has. When SDL reports nothing new,
 * the lines are checked one by one against the mappings it now holds.
 */
#include "platform/desktop/pad_mappings.h"

#include <SDL.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/core/bounded_file.h"
#include "platform/core/log.h"

namespace mm {
namespace {

// The lines of `text` whose pad now has a mapping by that line's name.
int MappingsInPlace(const std::string& text) {
  std::istringstream in(text);
  int count = 0;
  for (std::string line; std::getline(in, line);) {
    // With no first comma nameEnd is npos too, so one test below drops both kinds of incomplete
    // line.
    size_t guidEnd = line.find(','), nameEnd = guidEnd == std::string::npos ? guidEnd : line.find(',', guidEnd + 1);
    if (line.starts_with('#') || nameEnd == std::string::npos) continue;
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(line.substr(0, guidEnd).c_str()));
    if (!mapping) continue;
    // The compared prefix takes in the comma after the name, so a line "guid,Pad," does not match
    // a mapping held as "guid,Pad 2,".
    if (std::string_view(mapping).starts_with(std::string_view(line).substr(0, nameEnd + 1))) ++count;
    SDL_free(mapping);
  }
  return count;
}

}  // namespace

std::optional<std::filesystem::path> PadMappingsFile(const std::filesystem::path& dataFolder) {
  // A file named by the variable is returned without a look at the disk, so a wrong path reaches
  // LoadPadMappings and gets its warning. A variable set to nothing counts as unset.
  if (const char* named = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE"); named && *named) return named;
  if (dataFolder.empty()) return std::nullopt;
  std::filesystem::path file = dataFolder / "gamecontrollerdb.txt";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  return file;
}

// Override priority is needed: SDL lets an environment variable win over a hint set with a lower
// one.
void LeavePadMappingsToTheGame() { SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLERCONFIG_FILE, "", SDL_HINT_OVERRIDE); }

int LoadPadMappings(const std::filesystem::path& file) {
  std::string text;
  try {
    text = BoundedFile::ReadText(file, BoundedFile::kTableBytes);
  } catch (const BoundedFileError& e) {
    Log::Warning(std::string("game pad mappings: ") + e.what() + "; SDL's own mappings stay");
    return -1;
  }
  // The stream reads straight from `text`, which must live through the call; the last argument
  // makes SDL close the stream.
  int added = SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())), 1);
  if (added < 0) {
    Log::Warning("game pad mappings: cannot read " + file.string() + " (" + SDL_GetError() + "); SDL's own mappings stay");
    return -1;
  }
  // SDL counts only pads it did not know: a file that remaps known ones is good too.
  int inPlace = added > 0 ? added : MappingsInPlace(text);
  if (inPlace == 0) {
    Log::Warning("game pad mappings: " + file.string() + " holds no mapping for this platform; SDL's own mappings stay");
    return -1;
  }
  Log::Info("game pad mappings: " + std::to_string(inPlace) + " from " + file.string());
  return inPlace;
}

}  // namespace mm
