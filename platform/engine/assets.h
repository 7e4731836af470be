#pragma once
// The game's data, read as bytes from one source: a folder on the desktop, the package on a phone, a pack held in
// memory. Every reader of game data (scenes, settings, pictures, fonts, sounds, texts) goes through here, so they
// all read alike from any source; JSON documents come with clear errors.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mm {

struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class AssetSource {
 public:
  virtual ~AssetSource() = default;
  // The whole file at a path relative to the data's root ("scenes/MainMenu.json"); nullopt when there is none.
  virtual std::optional<std::vector<uint8_t>> Read(const std::string& relative) const = 0;
  virtual bool Exists(const std::string& relative) const = 0;
  // The names of the files directly in `folder`, sorted; empty when there is no such folder.
  virtual std::vector<std::string> List(const std::string& folder) const = 0;
  // Where the data comes from, for messages: a folder, a pack file.
  virtual std::string Where() const = 0;
};

// A folder of the file system.
std::shared_ptr<const AssetSource> FolderAssets(std::filesystem::path root);
// The names of the files directly in a folder of the file system, sorted; empty when it cannot be read.
std::vector<std::string> FilesInFolder(const std::filesystem::path& folder);
// Files held in memory, by their relative paths; `where` names them in messages.
std::shared_ptr<const AssetSource> MemoryAssets(std::map<std::string, std::vector<uint8_t>> files, std::string where);

// A pack: every file of a folder in one file, read whole into memory (a download, a phone's expansion file):
// "MMPACK1\n", then for each file its path's length and its size (4 bytes each, least significant first), its
// path and its bytes.
std::vector<uint8_t> PackFolder(const std::filesystem::path& root);
// Throws AssetError naming `where` and what is wrong (a cut or a bad header, a path given twice).
std::shared_ptr<const AssetSource> UnpackAssets(const std::vector<uint8_t>& pack, std::string where);

class Assets {
 public:
  // Reads from a folder from now on.
  static void SetRoot(std::filesystem::path root);
  static void SetSource(std::shared_ptr<const AssetSource> source);
  static std::string Where();
  // Changes with every new source, so what was read from the old one can be read again.
  static unsigned Revision();
  static bool Exists(const std::string& relative);
  // Throws AssetError "FILE: cannot be read".
  static std::vector<uint8_t> ReadBytes(const std::string& relative);
  static std::vector<std::string> List(const std::string& folder);
  // Parses a JSON document; throws AssetError "FILE: line L, column C: why".
  static nlohmann::json ReadJson(const std::string& relative);
  static std::string ReadText(const std::string& relative);
  // The scene names of assets/build.json, in build order.
  static const std::vector<std::string>& BuildOrder();
  static void ClearCache();
};

}  // namespace mm
