/*
 * Joins SDL's base path with the relative assets path and folds the ".." away as text, without
 * checking the disk.
 */
#include "platform/desktop/install_layout.h"

#include <SDL.h>

namespace mm {

std::filesystem::path AssetsBesideExecutable() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path folder = base;
  SDL_free(base);
  return (folder / kAssetsBesideBin).lexically_normal();
}

}  // namespace mm
