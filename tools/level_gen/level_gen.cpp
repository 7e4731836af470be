// Writes the levels and the places they are set in from the level descriptions:
//   level_gen DESCRIPTIONS_DIR TEMPLATES_DIR          writes Levels.json, the place templates and the levels'
//                                                     lines in each language (TEMPLATES_DIR/../texts/*/levels.json)
//   level_gen --check DESCRIPTIONS_DIR TEMPLATES_DIR  says whether the files there are what it would write
// The output depends only on the descriptions (and on which of the templates they name count as targets),
// so reruns give the same bytes.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/level_gen/json_writer.h"
#include "tools/level_gen/level_layout.h"
#include "tools/level_gen/level_modes.h"
#include "tools/level_gen/places.h"

namespace {

namespace fs = std::filesystem;
using namespace levelgen;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The game refuses a null where it reads a number (what a number that is none is written as): such a
// file would stop every level loading, so it is never written.
bool HoldsNull(const nlohmann::ordered_json& j) {
  if (j.is_null()) return true;
  if (!j.is_structured()) return false;
  for (const auto& item : j)
    if (HoldsNull(item)) return true;
  return false;
}

std::pair<std::string, std::string> Output(const std::string& name, const nlohmann::ordered_json& doc) {
  if (HoldsNull(doc)) throw DescriptionError(name + " would hold a value that is not a number");
  return {name, WriteSceneJson(doc)};
}

// All of them before any is written: a bad description leaves every file as it was.
std::vector<std::pair<std::string, std::string>> Outputs(const fs::path& descriptions, const fs::path& templates) {
  std::vector<std::pair<std::string, std::string>> out;
  LevelTexts texts;
  out.push_back(Output("Levels.json", LevelsTemplate(ReadModes(descriptions), templates, texts)));
  for (const auto& [language, table] : texts) out.push_back(Output("../texts/" + language + "/levels.json", table));
  for (const PlaceTemplate& p : PlaceTemplates()) out.push_back(Output(p.name + ".json", p.data));
  const PlaceTemplate line = FiringLineTemplate();
  out.push_back(Output(line.name + ".json", line.data));
  return out;
}

// Through a new file and a rename, so that a full disk never leaves half a level file.
bool WriteWhole(const fs::path& path, const std::string& text) {
  const fs::path fresh = path.string() + ".new";
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      std::error_code ignored;
      fs::remove(fresh, ignored);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(fresh, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 4 && std::strcmp(argv[1], "--check") == 0;
  if (argc != 3 && !check) {
    std::fprintf(stderr, "usage: level_gen [--check] DESCRIPTIONS_DIR TEMPLATES_DIR\n");
    return 2;
  }
  const fs::path descriptions = argv[check ? 2 : 1], templates = argv[check ? 3 : 2];
  try {
    int stale = 0;
    for (const auto& [name, text] : Outputs(descriptions, templates)) {
      const fs::path path = templates / name;
      if (check) {
        if (ReadFile(path) != text) {
          std::fprintf(stderr, "level_gen: %s is not what the descriptions give; run the \"levels\" target\n", path.c_str());
          ++stale;
        }
        continue;
      }
      std::error_code ec;
      fs::create_directories(path.parent_path(), ec);
      if (!WriteWhole(path, text)) {
        std::fprintf(stderr, "level_gen: cannot write %s\n", path.c_str());
        return 1;
      }
    }
    return stale ? 1 : 0;
  } catch (const DescriptionError& e) {
    std::fprintf(stderr, "level_gen: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "level_gen: the descriptions in %s could not be turned into levels: %s\n",
                 descriptions.c_str(), e.what());
    return 1;
  }
}
