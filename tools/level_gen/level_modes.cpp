/*
 * Reads one description file per mode, such as easymode.txt, and throws DescriptionError if a file
 * cannot be read or does not hold exactly kLevelsPerMode levels.
 */
#include "tools/level_gen/level_modes.h"

#include <fstream>
#include <sstream>

namespace levelgen {

std::vector<ModeLevels> ReadModes(const std::filesystem::path& dir) {
  // The order is part of the output: LevelsTemplate numbers its seeds and lays out its folders by
  // it.
  std::vector<ModeLevels> modes = {{"easymode", "EasyMode", {}}, {"bulletmode", "BulletMode", {}}, {"timemode", "TimeMode", {}}};
  for (ModeLevels& m : modes) {
    const std::filesystem::path file = dir / (m.mode + ".txt");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DescriptionError(file.string() + ": cannot read");
    std::stringstream text;
    text << in.rdbuf();
    m.levels = ParseDescriptions(text.str(), file.filename().string());
    if (m.levels.size() != kLevelsPerMode)
      throw DescriptionError(file.filename().string() + ": " + std::to_string(m.levels.size()) + " levels, not " +
                             std::to_string(kLevelsPerMode));
  }
  return modes;
}

}  // namespace levelgen
