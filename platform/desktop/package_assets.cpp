#include "platform/desktop/package_assets.h"

#include <SDL.h>

#include <utility>

namespace mm {
namespace {

// The whole stream at `path`; nullopt when SDL cannot open or read it.
std::optional<std::vector<uint8_t>> ReadStream(const std::filesystem::path& path) {
  SDL_RWops* in = SDL_RWFromFile(path.string().c_str(), "rb");
  if (!in) return std::nullopt;
  const Sint64 size = SDL_RWsize(in);
  std::optional<std::vector<uint8_t>> bytes;
  if (size >= 0) {
    bytes.emplace(static_cast<size_t>(size));
    if (size > 0 && SDL_RWread(in, bytes->data(), 1, bytes->size()) != bytes->size()) bytes.reset();
  }
  SDL_RWclose(in);
  return bytes;
}

class Package : public AssetSource {
 public:
  explicit Package(std::filesystem::path root) : root_(std::move(root)) {}
  std::optional<std::vector<uint8_t>> Read(const std::string& relative) const override {
    if (std::filesystem::is_directory(root_ / relative)) return std::nullopt;
    return ReadStream(root_ / relative);
  }
  bool Exists(const std::string& relative) const override {
    if (std::filesystem::is_directory(root_ / relative)) return false;
    SDL_RWops* in = SDL_RWFromFile((root_ / relative).string().c_str(), "rb");
    if (in) SDL_RWclose(in);
    return in != nullptr;
  }
  // SDL has no listing of a folder: the desktop's file system has (a phone's package lists through its asset
  // manager).
  std::vector<std::string> List(const std::string& folder) const override {
    return FilesInFolder(root_ / folder);
  }
  std::string Where() const override { return root_.string(); }

 private:
  std::filesystem::path root_;
};

}  // namespace

std::shared_ptr<const AssetSource> PackageAssets(std::filesystem::path root) {
  return std::make_shared<Package>(std::move(root));
}

std::shared_ptr<const AssetSource> ReadAssetPack(const std::filesystem::path& pack) {
  auto bytes = ReadStream(pack);
  if (!bytes) throw AssetError(pack.string() + ": cannot be read");
  return UnpackAssets(*bytes, pack.string());
}

}  // namespace mm
