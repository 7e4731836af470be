/*
 * Checks the rules of the game modes in three ways: the shipped document as it stands, copies of
 * it with one value spoilt, and a spoilt copy on disk that is loaded in the course of play.
 * RuleOfSelectedMode goes by Constants::ModeSelected, so a test sets that static before it asks.
 * Parsing through FromJson reports a bad value by throwing a FieldError, while the way through
 * LevelSession::GrantAllowance logs the error and leaves the mode without a rule.
 */
#include "game/state/mode_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "game/state/constants.h"
#include "game/state/level_session.h"
#include "platform/core/log.h"
#include "platform/engine/assets.h"
#include "platform/engine/field_codec.h"
#include "platform/ui/strings.h"
#include "tests/testing/engine_fixture.h"
#include "tests/testing/scratch_dir.h"

namespace mm {
namespace {

class ModeRulesTest : public testing::EngineTest {
 protected:
  static nlohmann::json ShippedDocument() { return Assets::ReadJson(ModeRules::kFile); }
};

TEST_F(ModeRulesTest, TheShippedRulesHoldEveryModeOfTheGameWithTextsInEveryLanguage) {
  for (std::string_view mode : {kEasyMode, kBulletMode, kTimeMode}) {
    Constants::ModeSelected = mode;
    const ModeRule* rule = RuleOfSelectedMode();
    ASSERT_NE(rule, nullptr) << mode;
    EXPECT_GT(rule->rewardPerTarget, 0);
    for (std::string_view language : Strings::kLanguages) {
      const auto table = Strings::Table(language);
      for (const std::string& key : {rule->titleKey, rule->ruleKey})
        EXPECT_TRUE(std::any_of(table.begin(), table.end(), [&](const auto& entry) { return entry.first == key; }))
            << language << " has no " << key;
    }
  }
  // A name that is no mode gives null and not some default rule, so a caller has to check the
  // pointer.
  Constants::ModeSelected = "sandbox";
  EXPECT_EQ(RuleOfSelectedMode(), nullptr);
}

TEST_F(ModeRulesTest, TheRewardLineShowsTargetsTimesThePayAndTheSum) {
  ModeRule rule;
  rule.rewardPerTarget = 120;
  EXPECT_EQ(rule.RewardLine(10), "10 X 120 = 1200");
}

// Each case changes one value of the shipped document (null: takes it out); the error names the mode and the
// field.
TEST_F(ModeRulesTest, ABadValueIsRefusedNamingTheModeAndTheField) {
  // The pointer is a JSON pointer into the document. As null stands for removal, a case cannot
  // store a JSON null in a field.
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* error;
  };
  // Several cases lean on the shipped values beside the one they change: max 99 is wrong only
  // because timemode ships min 100, and adding bullets to bulletmode clashes only because it ships
  // bulletsPerTarget. Changing the shipped file can mean changing these texts.
  const Case cases[] = {
      {"/modes/easymode/rewardPerTarget", -1,
       "mode \"easymode\": field \"rewardPerTarget\": expected 0 to 100000 coins a target, got -1"},
      {"/modes/timemode/bullets/max", 99, "mode \"timemode\": field \"bullets\": min 100 is above max 99"},
      {"/modes/timemode/bullets/min", 2.5,
       "mode \"timemode\": field \"bullets\": field \"min\": expected a whole number"},
      {"/modes/bulletmode/bullets",
       {{"min", 1}, {"max", 2}},
       "mode \"bulletmode\": give one of \"bulletsPerTarget\" and \"bullets\""},
      {"/modes/bulletmode/firstMagazine", 0,
       "mode \"bulletmode\": field \"firstMagazine\": expected 1 to 1000 bullets, got 0"},
      {"/modes/timemode/secondsPerTarget", "3", "mode \"timemode\": field \"secondsPerTarget\": expected a number"},
      {"/modes/easymode/rewardPerTaget", 50, "mode \"easymode\": field \"rewardPerTaget\": unknown"},
      {"/modes/easymode/titleKey", "", "mode \"easymode\": field \"titleKey\": expected a text"},
      {"/soldierBounty/max", 1000000,
       "field \"soldierBounty\": field \"max\": expected 0 to 100000 coins, got 1000000"},
      {"/modes", nlohmann::json::array(), "field \"modes\": expected an object of modes"},
      {"/modes/easymode/seconds", nullptr, "mode \"easymode\": give one of \"secondsPerTarget\" and \"seconds\""},
      {"/modes/timemode/unlockKey", nullptr, "mode \"timemode\": field \"unlockKey\" is missing"},
  };
  for (const Case& c : cases) {
    // Read afresh for each case, so that one case's damage does not reach the next.
    nlohmann::json doc = ShippedDocument();
    const nlohmann::json::json_pointer at(c.pointer);
    // Removal goes through the parent object, since erase wants the last part of the path as a
    // key. Assignment creates a key that is absent, which is how the unknown field gets in.
    if (c.value.is_null())
      doc[at.parent_pointer()].erase(at.back());
    else
      doc[at] = c.value;
    try {
      ModeRules::FromJson(doc);
      ADD_FAILURE() << c.pointer << " was accepted";
    } catch (const FieldError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.pointer << ": " << e.what();
    }
  }
}

// A broken file is one error line; the level then keeps its bullets and seconds and no mode pays.
TEST_F(ModeRulesTest, ABrokenShippedFileIsOneErrorAndNoModeHasRules) {
  const auto root = testing::ScratchDir() / "broken_modes";
  std::filesystem::create_directories(root / "settings");
  // Taken before SetRoot below, while the assets still come from the shipped root.
  nlohmann::json doc = ShippedDocument();
  doc["modes"]["easymode"]["seconds"]["max"] = 100000;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before anything reads it.
  std::ofstream(root / "settings" / "modes.json") << doc.dump();
  Assets::SetRoot(root);

  std::vector<std::string> errors;
  // The sink writes into a local vector and must be removed before the test returns. Up to
  // RemoveSink there are only EXPECT checks, because a failing ASSERT would return early and leave
  // the sink behind.
  const int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  Constants::ModeSelected = kEasyMode;
  Constants::numberofBullets = 7;
  Constants::time = 9;
  LevelSession::GrantAllowance(10);
  EXPECT_EQ(RuleOfSelectedMode(), nullptr);
  Log::RemoveSink(sink);

  EXPECT_EQ(Constants::numberofBullets, 7);
  EXPECT_EQ(Constants::time, 9);
  // The rules are asked for twice above, by the grant and by the lookup, yet the failure is logged
  // once. The ASSERT also guards the access to errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "settings/modes.json: mode \"easymode\": field \"seconds\": field \"max\": expected 0 to 86400 s, got "
            "100000; no mode has its rules");
}

}  // namespace
}  // namespace mm
