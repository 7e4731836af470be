// The whole game from a fresh store, through the real executable, with clicks only.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/testing/app_sandbox.h"

namespace mm::testing {
namespace {

struct ModeRun {
  std::string mode, unlockKey;
  int reward;    // the level's reward: its 3 targets at the mode's price
  int playTime;  // the rate-us count after it
};

TEST(PlaythroughRun, AFreshStoreBuysAWeaponWinsTheFirstLevelOfEachModeAndOpensTheNext) {
  AppSandbox sandbox;
  AppRun run = sandbox.Run({"--headless", "--script", std::string(MARKSMAN_TEST_DATA_DIR) + "/e2e/playthrough/playthrough.jsonl",
                            "--trace", "trace.jsonl"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string trace = sandbox.Read("trace.jsonl");
  for (const auto& e : TraceData(trace, "event")) EXPECT_NE(e["name"], "GameFailed");
  const auto dumps = TraceData(trace, "dump");
  ASSERT_EQ(dumps.size(), 10u);
  // 6500 given, 6000 for the second sniper; then 3 targets at 50, 100 and 120 coins, each with a fifth more
  // for each of the level's stars past the first. The third win offers the rating, which starts the count
  // again.
  const auto& bought = dumps[0]["value"];
  EXPECT_EQ(bought["Sniper1"], 1);
  EXPECT_EQ(bought["totalCoins"], 500);
  const std::vector<ModeRun> modes = {{"easymode", "LastLevelUnLockEasyMode", 150, 1},
                                      {"bulletmode", "LastLevelUnLockBulletChallengeMode", 300, 2},
                                      {"timemode", "LastLevelUnLockTimeMode", 360, 0}};
  int coins = 500;
  for (size_t i = 0; i < modes.size(); ++i) {
    const ModeRun& m = modes[i];
    SCOPED_TRACE(m.mode);
    const auto& level = dumps[1 + 3 * i]["value"];
    EXPECT_EQ(level["mode"], m.mode);
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["result"], "won");
    const auto& prefs = dumps[2 + 3 * i]["value"];
    const int stars = prefs.value("LevelStars_" + m.mode + "_1", 0);
    EXPECT_GE(stars, 1);
    EXPECT_LE(stars, 3);
    coins += m.reward + m.reward / 5 * (stars - 1);
    EXPECT_EQ(prefs["totalCoins"], coins);
    EXPECT_EQ(prefs["playTime"], m.playTime);
    for (size_t j = 0; j < modes.size(); ++j) EXPECT_EQ(prefs[modes[j].unlockKey], j <= i ? 2 : 1) << modes[j].unlockKey;
    const auto& next = dumps[3 + 3 * i]["value"];
    EXPECT_EQ(next["ModeSelected"], m.mode);
    EXPECT_EQ(next["level"], 2);
    EXPECT_EQ(next["GameCompleted"], false);
    EXPECT_EQ(next["totalEnemies"], 4);
  }
  EXPECT_EQ(dumps[8]["value"]["RateUs"], 0);
}

// The shipped pacing on a new player's first two levels: the menu's Play and the level screen are held
// back (no level played yet), the first result screen shows an interstitial, the second, seconds later,
// is held back; each held moment writes its line and asks no network.
TEST(PlaythroughRun, ANewPlayerSeesNoInterstitialBeforeTheFirstResultAndNoneSoonAfterIt) {
  AppSandbox sandbox;
  AppRun run =
      sandbox.Run({"--headless", "--script", std::string(MARKSMAN_TEST_DATA_DIR) + "/e2e/playthrough/paced.jsonl",
                   "--trace", "trace.jsonl"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string trace = sandbox.Read("trace.jsonl");
  std::vector<std::string> story;  // completions, interstitials shown and moments held back, in order
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line);
    const auto& d = j["data"];
    if (j["kind"] == "event" && d.value("name", "") == "GameCompleted") story.push_back("won");
    if (j["kind"] == "ad_call" && d.value("format", "") == "interstitial" && d.value("call", "") == "show")
      story.push_back("shown");
    if (j["kind"] == "log" && d.value("text", "").rfind("Interstitial paced: ", 0) == 0)
      story.push_back(d["text"].get<std::string>().find("first levels played") != std::string::npos
                          ? "held: no level yet"
                          : "held: too soon");
  }
  EXPECT_EQ(story, (std::vector<std::string>{"held: no level yet", "held: no level yet", "won", "shown", "won",
                                             "held: too soon"}));
}

}  // namespace
}  // namespace mm::testing
