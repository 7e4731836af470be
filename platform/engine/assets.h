#pragma once
// Where the game's data lives, and reading JSON documents from it with clear errors.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mm {

struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Assets {
 public:
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();
  static std::filesystem::path Path(const std::string& relative);
  static bool Exists(const std::string& relative);
  // Parses a JSON document under the root; throws AssetError "FILE: line L, column C: why".
  static nlohmann::json ReadJson(const std::string& relative);
  static std::string ReadText(const std::string& relative);
  // The scene names of assets/build.json, in build order.
  static const std::vector<std::string>& BuildOrder();
  static void ClearCache();
};

}  // namespace mm
