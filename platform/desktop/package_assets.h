#pragma once
// The game's data read through SDL's streams, as a phone reads its package: there SDL takes a relative path from
// the package's assets, here from the folder. A pack is read through them too, whole, and served from memory.
#include <filesystem>
#include <memory>

#include "platform/engine/assets.h"

namespace mm {

std::shared_ptr<const AssetSource> PackageAssets(std::filesystem::path root);
// Throws AssetError naming the pack and what is wrong with it.
std::shared_ptr<const AssetSource> ReadAssetPack(const std::filesystem::path& pack);

}  // namespace mm
