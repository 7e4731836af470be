#pragma once
// Where the game's data lies, found from where the executable is (never a path built into it):
// <prefix>/bin/marksman reads <prefix>/share/marksman/assets. The build tree has the same shape, with a
// link to the source folder's assets, so an installed game and a built one find their data alike.
#include <filesystem>

namespace mm {

inline constexpr const char* kAssetsBesideBin = "../share/marksman/assets";

// Empty when the executable's folder cannot be told.
std::filesystem::path AssetsBesideExecutable();

}  // namespace mm
