#pragma once
// The three modes' description files, read and parsed.
#include <filesystem>
#include <vector>

#include "tools/level_gen/level_layout.h"

namespace levelgen {

// easymode.txt, bulletmode.txt and timemode.txt of `dir`, 40 levels each; throws DescriptionError.
std::vector<ModeLevels> ReadModes(const std::filesystem::path& dir);

inline constexpr int kLevelsPerMode = 40;

}  // namespace levelgen
