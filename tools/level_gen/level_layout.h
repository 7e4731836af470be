#pragma once
// Turns level descriptions into scene data: the level groups of the three modes under one "Levels"
// object, whose level setup lists them.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/level_gen/level_description.h"
#include "tools/level_gen/scene_data.h"

namespace levelgen {

struct ModeLevels {
  std::string mode;    // "easymode", "bulletmode", "timemode"
  std::string folder;  // "EasyMode", ...: the group under /Levels
  std::vector<LevelDescription> levels;
};

// The levels' lines in each language ("en" first): the game's text table of key -> text.
using LevelTexts = std::map<std::string, Json>;

// The template "Levels"; throws DescriptionError for a level that cannot be built. `templates` is the
// folder of the templates the levels use: an animal whose template is tagged "Bottle" is one of the
// level's counted targets. Each level's objective and rule lines go into `texts`; the level names
// their keys.
Json LevelsTemplate(const std::vector<ModeLevels>& modes, const std::filesystem::path& templates, LevelTexts& texts);

}  // namespace levelgen
