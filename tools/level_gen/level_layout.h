#pragma once
// Turns level descriptions into scene data: the level groups of the three modes under one "Levels"
// object, whose level setup lists them.
#include <filesystem>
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

// The template "Levels"; throws DescriptionError for a level that cannot be built. `templates` is the
// folder of the templates the levels use: an animal whose template is tagged "Bottle" is one of the
// level's counted targets.
Json LevelsTemplate(const std::vector<ModeLevels>& modes, const std::filesystem::path& templates);

}  // namespace levelgen
