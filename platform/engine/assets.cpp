/*
 * Resolves relative names against one root shared by the whole process and reads text or JSON from
 * there. Failures to open or parse a file become an AssetError that starts with the relative name.
 * The scene list from build.json is parsed on first use and kept in the same shared state, so the
 * root has to be set before the first read.
 */
#include "platform/engine/assets.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/json_text.h"

namespace mm {

namespace {
struct AssetState {
  std::filesystem::path root;
  // Unset means not read yet, which is different from a list that was read and is empty.
  std::optional<std::vector<std::string>> buildOrder;
};
AssetState& State() {
  static AssetState s;
  return s;
}
}  // namespace

void Assets::SetRoot(std::filesystem::path root) {
  State().root = std::move(root);
  // The kept build order came from the old root.
  ClearCache();
}

const std::filesystem::path& Assets::Root() { return State().root; }

std::filesystem::path Assets::Path(const std::string& relative) { return State().root / relative; }

bool Assets::Exists(const std::string& relative) { return std::filesystem::is_regular_file(Path(relative)); }

std::string Assets::ReadText(const std::string& relative) {
  std::ifstream in(Path(relative), std::ios::binary);
  if (!in) throw AssetError(relative + ": cannot be read");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

nlohmann::json Assets::ReadJson(const std::string& relative) {
  std::string text = ReadText(relative);
  try {
    return ParseJson(text);
  } catch (const JsonTextError& e) {
    throw AssetError(relative + ": " + e.what());
  }
}

const std::vector<std::string>& Assets::BuildOrder() {
  auto& s = State();
  if (!s.buildOrder) {
    auto doc = ReadJson("build.json");
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
      throw AssetError("build.json: expected {\"scenes\": [names in build order]}");
    // Filled aside and moved in only when every name is a string, so a throw halfway leaves
    // nothing cached and the next call reads the file again.
    std::vector<std::string> names;
    for (auto& n : doc["scenes"]) {
      if (!n.is_string()) throw AssetError("build.json: scene names must be strings");
      names.push_back(n.get<std::string>());
    }
    s.buildOrder = std::move(names);
  }
  // The reference holds until ClearCache or SetRoot drops the list.
  return *s.buildOrder;
}

void Assets::ClearCache() { State().buildOrder.reset(); }

}  // namespace mm
