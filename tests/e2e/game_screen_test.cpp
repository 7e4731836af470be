// A level's game screen driven as a player drives it, through the real executable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/testing/app_sandbox.h"

namespace mm::testing {
namespace {

std::string ReadScript(const std::string& name) {
  std::ifstream in(std::string(MARKSMAN_TEST_DATA_DIR) + "/e2e/game_screen/" + name);
  std::stringstream text;
  // A file that cannot be opened gives an empty string, not a failure here, so a wrong name shows
  // up later as missing dumps.
  text << in.rdbuf();
  return text.str();
}

// The way into the time challenge's first level, then `ending`; the trace of a run that passed.
std::string RunIntoALevel(AppSandbox& sandbox, const std::string& ending) {
  // The two scripts are joined with nothing between them. The first must end in a newline, or its
  // last step and the first step of the ending would share a line.
  sandbox.Write("run.jsonl", ReadScript("to_a_time_level.jsonl") + ReadScript(ending));
  AppRun run = sandbox.Run({"--headless", "--script", "run.jsonl", "--trace", "trace.jsonl"});
  // ASSERT_EQ needs a function that returns void, so this is an EXPECT: after a failed run the
  // trace is still returned and the caller's checks go on.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return sandbox.Read("trace.jsonl");
}

// The trace lines of one kind, in order.
std::vector<nlohmann::json> Lines(const std::string& trace, const std::string& kind) {
  std::vector<nlohmann::json> out;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    // The whole line is kept, not just its data, because the time-up test also compares the "time"
    // that stands beside it.
    if (j["kind"] == kind) out.push_back(j);
  }
  return out;
}

TEST(GameScreenRun, FromTheObjectiveToAWonLevelThatPaysAndOpensTheNext) {
  AppSandbox sandbox;
  auto dumps = Lines(RunIntoALevel(sandbox, "won.jsonl"), "dump");
  ASSERT_EQ(dumps.size(), 3u);
  const auto& prefs = dumps[0]["data"]["value"];
  // Won with no shot and the clock barely started: every star, each past the first a fifth more.
  EXPECT_EQ(prefs["LevelStars_timemode_1"], 3);
  EXPECT_EQ(prefs["totalCoins"], 100 + 3 * 120 + 2 * (3 * 120 / 5));
  EXPECT_EQ(prefs["LastLevelUnLockTimeMode"], 2);
  EXPECT_EQ(prefs["LastLevelUnLockEasyMode"], 1);
  EXPECT_EQ(prefs["playTime"], 1);
  const auto& won = dumps[1]["data"]["value"];
  EXPECT_EQ(won["GameCompleted"], true);
  EXPECT_EQ(won["GameFailed"], false);
  EXPECT_EQ(won["ModeSelected"], "timemode");
  EXPECT_EQ(won["level"], 1);
  const auto& next = dumps[2]["data"]["value"];
  EXPECT_EQ(next["level"], 2);
  EXPECT_EQ(next["GameCompleted"], false) << "the next level starts afresh";
  EXPECT_EQ(next["totalEnemies"], 4);
}

TEST(GameScreenRun, ALevelWhoseTimeRunsOutEndsFrozenOnTheTimeUpScreen) {
  AppSandbox sandbox;
  std::string trace = RunIntoALevel(sandbox, "time_up.jsonl");
  auto dumps = Lines(trace, "dump");
  ASSERT_EQ(dumps.size(), 2u);
  const auto& state = dumps[0]["data"]["value"];
  EXPECT_EQ(state["timeUp"], true);
  EXPECT_EQ(state["GameFailed"], true);
  EXPECT_EQ(state["gameOverMessgae"], "Play fastly and save your time");
  // Exact equality is right here even for a fractional time: a stopped clock gives the same value
  // twice, while one frame of game time would make them differ.
  EXPECT_EQ(dumps[1]["time"], dumps[0]["time"]) << "120 frames later no game time has passed";
  int failures = 0;
  // Each comparison adds 0 or 1, so the sum shows that the failure was raised once and not again
  // during the frozen frames.
  for (const auto& e : Lines(trace, "event")) failures += e["data"]["name"] == "GameFailed";
  EXPECT_EQ(failures, 1);
}

// A scripted run leaves the player's analytics file alone; given a file of its own, it writes there what a
// player's game writes: the level's start (at OK) and its completion; the next level waits behind its
// objective, not started.
TEST(GameScreenRun, AScriptedRunWritesAnalyticsOnlyToTheFileItIsGiven) {
  for (bool given : {false, true}) {
    SCOPED_TRACE(given);
    AppSandbox sandbox;
    sandbox.Write("run.jsonl", ReadScript("to_a_time_level.jsonl") + ReadScript("won.jsonl"));
    std::vector<std::string> args = {"--headless", "--script", "run.jsonl"};
    if (given) args.insert(args.end(), {"--analytics", "made/analytics.jsonl"});
    AppRun run = sandbox.Run(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(sandbox.home() / ".local/share/marksman/analytics.jsonl"));
    ASSERT_EQ(std::filesystem::exists(sandbox.dir() / "made/analytics.jsonl"), given);
    if (!given) continue;
    std::vector<nlohmann::json> entries;
    std::istringstream in(sandbox.Read("made/analytics.jsonl"));
    for (std::string line; std::getline(in, line);) entries.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(entries.size(), 2u);
    const char* events[] = {"level_start", "level_complete"};
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].value("event", ""), events[i]);
      EXPECT_EQ(entries[i].value("mode", ""), "timemode");
      EXPECT_EQ(entries[i].value("level", 0), 1);
      EXPECT_EQ(entries[i].value("time", "").size(), 20u) << "2027-01-02T10:07:00Z";
    }
  }
}

}  // namespace
}  // namespace mm::testing
