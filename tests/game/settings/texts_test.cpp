// The language tables against each other, the data and the code: a key missing anywhere fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/desktop/imgui_layer.h"
#include "platform/engine/assets.h"
#include "platform/ui/strings.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

std::map<std::string, std::string> TableOf(std::string_view language) {
  std::map<std::string, std::string> table;
  for (auto& [key, text] : Strings::Table(language))
    EXPECT_TRUE(table.emplace(key, text).second) << language << " " << key << " twice";
  return table;
}

// The keys scene and template data name: a text's "key", a shop weapon's "descriptionKey", a level's objective keys.
void CollectKeys(const json& j, const std::string& file, std::vector<std::pair<std::string, std::string>>& out) {
  if (j.is_object()) {
    const std::string type = j.value("type", "");
    for (const char* field : {"key", "descriptionKey", "objectiveKey", "ruleKey"})
      if (j.contains(field) && j[field].is_string() && (type == "Text" || std::string(field) != "key"))
        out.emplace_back(file, j[field].get<std::string>());
    for (const auto& [k, v] : j.items()) CollectKeys(v, file, out);
  } else if (j.is_array()) {
    for (const auto& v : j) CollectKeys(v, file, out);
  }
}

// UTF-8 to code points; a broken sequence is a test failure.
std::vector<char32_t> CodePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size() + (extra == 0)) {
      ADD_FAILURE() << "not UTF-8: " << s;
      return out;
    }
    char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

class TextsTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  }
};

TEST_F(TextsTest, EveryLanguageHasEveryEnglishKeyAndNoOtherWithTheSamePlaces) {
  const auto english = TableOf("en");
  ASSERT_GT(english.size(), 50u);
  for (std::string_view language : Strings::kLanguages) {
    const auto table = TableOf(language);
    for (const auto& [key, text] : english) {
      auto it = table.find(key);
      if (it == table.end()) {
        ADD_FAILURE() << language << " has no " << key;
        continue;
      }
      EXPECT_FALSE(it->second.empty()) << language << " " << key;
      auto want = Strings::Places(text), got = Strings::Places(it->second);
      std::sort(want.begin(), want.end());
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, want) << language << " " << key << ": " << it->second;
    }
    for (const auto& [key, text] : table)
      EXPECT_TRUE(english.count(key)) << language << " has " << key << ", English has not";
  }
}

TEST_F(TextsTest, EveryKeyTheDataAndTheCodeNameIsInEnglish) {
  const auto english = TableOf("en");
  std::vector<std::pair<std::string, std::string>> used;
  for (const char* folder : {"scenes", "templates"})
    for (const auto& entry : std::filesystem::directory_iterator(Assets::Path(folder)))
      CollectKeys(Assets::ReadJson(std::string(folder) + "/" + entry.path().filename().string()),
                  entry.path().filename().string(), used);
  ASSERT_GT(used.size(), 50u);
  for (std::string_view key : TextKey::Declared()) used.emplace_back("code", std::string(key));
  for (const auto& [where, key] : used)
    EXPECT_TRUE(english.count(key)) << where << " names " << key << ", not in the English table";
}

TEST_F(TextsTest, TheFontAtlasHasEveryCharacterOfEveryTable) {
  for (std::string_view language : Strings::kLanguages)
    for (const auto& [key, text] : TableOf(language))
      for (char32_t cp : CodePoints(text)) {
        if (cp == '\n') continue;
        const bool covered = std::any_of(kGlyphRanges.begin(), kGlyphRanges.end(),
                                         [cp](const GlyphRange& r) { return cp >= r.first && cp <= r.last; });
        EXPECT_TRUE(covered) << language << " " << key << ": U+" << std::hex << static_cast<unsigned>(cp);
      }
}

}  // namespace
}  // namespace mm
