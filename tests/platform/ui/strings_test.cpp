/*
 * Looks up texts by key against a small folder of language tables and checks the fallbacks, the
 * messages logged, the filling of places and the choice of language. The fixture points the asset
 * root at that folder after the engine is set up; the language and tables are then shared static
 * state behind the Strings calls.
 */
#include "platform/ui/strings.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/ui/text.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using testing::EngineTest;

class StringsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/texts");
  }
};

TEST_F(StringsTest, TheChosenLanguageFallsBackToEnglishAndEnglishToTheKeyEachSaidOnce) {
  LogCapture log;
  Strings::SetLanguage("de");
  EXPECT_EQ(Strings::Get("menu.play"), "SPIELEN");
  EXPECT_EQ(Strings::Get("only.english"), "Only in English");
  // Asked a second time on purpose: the counts of 1 below show that a repeated miss is not logged
  // again.
  EXPECT_EQ(Strings::Get("only.english"), "Only in English");
  EXPECT_EQ(Strings::Get("no.such"), "no.such");
  EXPECT_EQ(Strings::Get("no.such"), "no.such");
  EXPECT_EQ(log.Count("de has no \"only.english\""), 1);
  EXPECT_EQ(log.Count("no text \"no.such\""), 1);
}

TEST_F(StringsTest, AKeyTwiceKeepsTheFirstFileAndANonTextIsRefusedBothNamed) {
  // Captures from before the first lookup, so that messages from reading the tables are caught
  // too.
  LogCapture log;
  EXPECT_EQ(Strings::Get("menu.play"), "PLAY");
  // A value that is not a text counts as missing, so the key itself comes back.
  EXPECT_EQ(Strings::Get("menu.count"), "menu.count");
  EXPECT_EQ(log.Count("en has \"menu.play\" twice"), 1);
  EXPECT_EQ(log.Count("texts/en/b.json: \"menu.count\" is not a text"), 1);
}

TEST_F(StringsTest, FormatFillsNamedPlacesAndLeavesUnknownOnesAndLoneBraces) {
  Strings::SetLanguage("de");
  EXPECT_EQ(Strings::Format("shop.coins", {{"missing", "12"}}), "Dir fehlen 12 Münzen.");
  EXPECT_EQ(Strings::Format("shop.coins", {{"other", "1"}}), "Dir fehlen {missing} Münzen.");
  EXPECT_EQ(Strings::Places("a {x} b {y} {"), (std::vector<std::string>{"x", "y"}));
}

TEST_F(StringsTest, TheSystemsFirstShippedLanguageIsChosenElseEnglish) {
  struct Case {
    std::vector<std::string> locales;
    std::string_view language;
  };
  // Region, case and character set do not matter: de_AT, ES-mx and de.UTF-8 match de, es and de.
  // The order of preference does: fr is not shipped, so de wins before es is reached.
  const Case cases[] = {
      {{"fr_FR", "de_AT", "es"}, "de"}, {{"ES-mx"}, "es"}, {{"pt_BR", "ja"}, "en"}, {{}, "en"}, {{"de.UTF-8"}, "de"}};
  for (const Case& c : cases) {
    Strings::SetSystemPreference(c.locales);
    EXPECT_EQ(Strings::SystemLanguage(), c.language) << (c.locales.empty() ? "" : c.locales[0]);
  }
}

TEST_F(StringsTest, ALanguageNotShippedIsEnglishAndOnlyAChangeCounts) {
  Strings::SetLanguage("de");
  const unsigned german = Strings::Revision();
  Strings::SetLanguage("de");
  EXPECT_EQ(Strings::Revision(), german);
  Strings::SetLanguage("klingon");
  EXPECT_EQ(Strings::Language(), "en");
  // Falling back from de to en is one change; setting de again above was none.
  EXPECT_EQ(Strings::Revision(), german + 1);
}

// A keyed text shows the language at once when it is in sight and when it next comes into sight.
TEST_F(StringsTest, KeyedTextsFollowTheLanguageInSightAndOutOfIt) {
  Object& shown = Engine::Get().CreateObject("Shown");
  Object& hidden = Engine::Get().CreateObject("Hidden");
  auto* a = shown.AddComponent<Text>();
  auto* b = hidden.AddComponent<Text>();
  a->key = b->key = "menu.play";
  a->ShowKeyed();
  b->ShowKeyed();
  hidden.SetActive(false);
  Strings::SetLanguage("de");
  EXPECT_EQ(a->text, "SPIELEN");
  // An inactive text keeps its old words until SetActive(true) brings it up to date.
  EXPECT_EQ(b->text, "PLAY");
  hidden.SetActive(true);
  EXPECT_EQ(b->text, "SPIELEN");
}

TEST_F(StringsTest, TablesAreReadAgainFromANewAssetRoot) {
  EXPECT_EQ(Strings::Get("menu.play"), "PLAY");
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  EXPECT_NE(Strings::Get("main_menu.play"), "main_menu.play");
}

}  // namespace
}  // namespace mm
