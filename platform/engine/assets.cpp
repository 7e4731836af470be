/*
 * Serves game data by relative path from one current source, and turns a folder into a single run
 * of packed bytes and back. Reads go to the source held in a function-local static; text and JSON
 * reads build on the byte read, so a missing file ends in the same AssetError for them. Setting a
 * source raises the revision and drops the cached build order. Unpacking checks the lengths while
 * it copies the files out, then hands them to the in-memory source.
 */
#include "platform/engine/assets.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>

#include "platform/core/json_text.h"

namespace mm {

std::vector<std::string> FilesInFolder(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  // A directory is walked in no specified order; sorting gives the same list on any file system.
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

class Folder : public AssetSource {
 public:
  explicit Folder(std::filesystem::path root) : root_(std::move(root)) {}
  std::optional<std::vector<uint8_t>> Read(const std::string& relative) const override {
    std::ifstream in(root_ / relative, std::ios::binary);
    // On some systems a directory opens as a stream too, so the path must also be a regular file.
    if (!in || !Exists(relative)) return std::nullopt;
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& relative) const override { return std::filesystem::is_regular_file(root_ / relative); }
  std::vector<std::string> List(const std::string& folder) const override {
    return FilesInFolder(root_ / folder);
  }
  std::string Where() const override { return root_.string(); }

 private:
  std::filesystem::path root_;
};

class Memory : public AssetSource {
 public:
  Memory(std::map<std::string, std::vector<uint8_t>> files, std::string where)
      : files_(std::move(files)), where_(std::move(where)) {}
  std::optional<std::vector<uint8_t>> Read(const std::string& relative) const override {
    auto it = files_.find(relative);
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }
  bool Exists(const std::string& relative) const override { return files_.contains(relative); }
  std::vector<std::string> List(const std::string& folder) const override {
    // The closing slash keeps "scenes" from matching "scenes2/a.json"; an empty folder gives an
    // empty prefix, which stands for the root.
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<std::string> names;
    // Paths with one prefix are neighbours in the ordered map, so the walk ends at the first
    // mismatch. A further slash means a file in a subfolder: for "a/", the key "a/x" gives "x" and
    // "a/b/y" is skipped.
    for (auto it = files_.lower_bound(prefix); it != files_.end() && it->first.starts_with(prefix); ++it)
      if (it->first.find('/', prefix.size()) == std::string::npos) names.push_back(it->first.substr(prefix.size()));
    return names;
  }
  std::string Where() const override { return where_; }

 private:
  std::map<std::string, std::vector<uint8_t>> files_;
  std::string where_;
};

struct AssetState {
  // An empty root leaves relative paths to the working directory until a source is set.
  std::shared_ptr<const AssetSource> source = FolderAssets({});
  unsigned revision = 0;
  std::optional<std::vector<std::string>> buildOrder;
};
// Built on first use, so a call made during static initialization finds it ready.
AssetState& State() {
  static AssetState s;
  return s;
}

}  // namespace

std::shared_ptr<const AssetSource> FolderAssets(std::filesystem::path root) {
  return std::make_shared<Folder>(std::move(root));
}

std::shared_ptr<const AssetSource> MemoryAssets(std::map<std::string, std::vector<uint8_t>> files, std::string where) {
  return std::make_shared<Memory>(std::move(files), std::move(where));
}

namespace {

constexpr std::string_view kPackHeader = "MMPACK1\n";

// Least significant byte first whatever the machine: 258 is written as 2, 1, 0, 0.
void Put32(std::vector<uint8_t>& out, size_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> PackFolder(const std::filesystem::path& root) {
  // The ordered map makes the pack depend on the paths and bytes alone, not on the order in which
  // the directory is walked.
  std::map<std::string, std::vector<uint8_t>> files;
  const auto folder = FolderAssets(root);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file()) {
      // The generic form has forward slashes on any platform, matching the paths List splits on.
      std::string relative = entry.path().lexically_relative(root).generic_string();
      files.emplace(relative, *folder->Read(relative));
    }
  std::vector<uint8_t> out(kPackHeader.begin(), kPackHeader.end());
  for (const auto& [path, bytes] : files) {
    Put32(out, path.size());
    Put32(out, bytes.size());
    out.insert(out.end(), path.begin(), path.end());
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

std::shared_ptr<const AssetSource> UnpackAssets(const std::vector<uint8_t>& pack, std::string where) {
  auto fail = [&](const std::string& why) { return AssetError(where + ": " + why); };
  if (pack.size() < kPackHeader.size() || !std::equal(kPackHeader.begin(), kPackHeader.end(), pack.begin()))
    throw fail("not a pack of game data");
  size_t at = kPackHeader.size();
  auto take32 = [&] {
    // The position never passes the end of the pack, so this subtraction cannot wrap.
    if (pack.size() - at < 4) throw fail("cut short at byte " + std::to_string(at));
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(pack[at + static_cast<size_t>(i)]) << (8 * i);
    at += 4;
    return static_cast<size_t>(v);
  };
  std::map<std::string, std::vector<uint8_t>> files;
  // A pack with nothing after its header skips the loop and gives a source without files.
  while (at < pack.size()) {
    const size_t nameSize = take32(), size = take32();
    // Sizes are subtracted from what is left instead of added to the position, so huge values
    // cannot overflow. With 10 bytes left and a name of 4, a size of 7 is refused because 6 is
    // less than 7.
    if (pack.size() - at < nameSize || pack.size() - at - nameSize < size)
      throw fail("cut short at byte " + std::to_string(at));
    std::string name(pack.begin() + static_cast<std::ptrdiff_t>(at),
                     pack.begin() + static_cast<std::ptrdiff_t>(at + nameSize));
    at += nameSize;
    std::vector<uint8_t> bytes(pack.begin() + static_cast<std::ptrdiff_t>(at),
                               pack.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
    // A failed emplace means the path is already there, so neither copy silently wins.
    if (!files.emplace(name, std::move(bytes)).second) throw fail(name + " is in the pack twice");
  }
  return MemoryAssets(std::move(files), std::move(where));
}

void Assets::SetRoot(std::filesystem::path root) { SetSource(FolderAssets(std::move(root))); }

// The cached build order was read from the old source and goes with it, which ends references
// BuildOrder gave out.
void Assets::SetSource(std::shared_ptr<const AssetSource> source) {
  State().source = std::move(source);
  ++State().revision;
  ClearCache();
}

std::string Assets::Where() { return State().source->Where(); }
unsigned Assets::Revision() { return State().revision; }

bool Assets::Exists(const std::string& relative) { return State().source->Exists(relative); }

std::vector<uint8_t> Assets::ReadBytes(const std::string& relative) {
  auto bytes = State().source->Read(relative);
  if (!bytes) throw AssetError(relative + ": cannot be read");
  return std::move(*bytes);
}

std::vector<std::string> Assets::List(const std::string& folder) { return State().source->List(folder); }

std::string Assets::ReadText(const std::string& relative) {
  std::vector<uint8_t> bytes = ReadBytes(relative);
  return {bytes.begin(), bytes.end()};
}

// The parser's error is rethrown with the file's name in front, so a caller catches one type for a
// missing file and a malformed one.
nlohmann::json Assets::ReadJson(const std::string& relative) {
  std::string text = ReadText(relative);
  try {
    return ParseJson(text);
  } catch (const JsonTextError& e) {
    throw AssetError(relative + ": " + e.what());
  }
}

// The reference points into the cache and holds until ClearCache, which Engine::Reset also calls.
const std::vector<std::string>& Assets::BuildOrder() {
  auto& s = State();
  if (!s.buildOrder) {
    auto doc = ReadJson("build.json");
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
      throw AssetError("build.json: expected {\"scenes\": [names in build order]}");
    std::vector<std::string> names;
    for (auto& n : doc["scenes"]) {
      if (!n.is_string()) throw AssetError("build.json: scene names must be strings");
      names.push_back(n.get<std::string>());
    }
    // Stored once the names have passed their checks, so a failed call leaves the cache empty and
    // the next one reads again.
    s.buildOrder = std::move(names);
  }
  return *s.buildOrder;
}

void Assets::ClearCache() { State().buildOrder.reset(); }

}  // namespace mm
