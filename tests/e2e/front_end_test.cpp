// The game's own screens driven as a player drives them, through the real executable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/prefs/sqlite_prefs.h"
#include "tests/e2e/app_run.h"

namespace mm::testing {
namespace {

std::string Script(const std::string& name) { return std::string(MARKSMAN_TEST_DATA_DIR) + "/e2e/frontend/" + name; }

TEST(FrontEndRun, FromTheStartSceneIntoTheChosenLevelWithTheBoughtWeapon) {
  AppSandbox sandbox;
  AppRun run = sandbox.Run({"--headless", "--script", Script("to_a_level.jsonl"), "--trace", "trace.jsonl"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::string trace = sandbox.Read("trace.jsonl");
  std::vector<std::string> scenes;
  for (const auto& s : TraceData(trace, "scene")) scenes.push_back(s["name"]);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "MainMenu", "GunSelection", "ModeSelection", "LevelSelection", "GamePlay"}));
  auto dumps = TraceData(trace, "dump");
  ASSERT_EQ(dumps.size(), 2u);
  const auto& state = dumps[0]["value"];
  EXPECT_EQ(state["constSelectedGunType"], "Sniper");
  EXPECT_EQ(state["constSelectedGunNumber"], 1);
  EXPECT_EQ(state["ModeSelected"], "easymode");
  EXPECT_EQ(state["level"], 2);
  const auto& prefs = dumps[1]["value"];
  EXPECT_EQ(prefs["Sniper1"], 1);
  EXPECT_EQ(prefs["totalCoins"], 500);
  EXPECT_EQ(prefs["GDPRPolicy"], 1);
}

// Yes ends the run; the store is closed on the way out, its log folded into the file.
TEST(FrontEndRun, YesInTheExitDialogueEndsTheGameAndClosesTheStore) {
  AppSandbox sandbox;
  AppRun run = sandbox.Run({"--headless", "--script", Script("leave.jsonl"), "--trace", "trace.jsonl", "--prefs", "prefs.sqlite"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::string trace = sandbox.Read("trace.jsonl");
  auto end = TraceData(trace, "end");
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0]["result"], "passed");
  bool said = false;
  for (const auto& l : TraceData(trace, "log")) said = said || l["text"] == "Application: quitting";
  EXPECT_TRUE(said);
  EXPECT_FALSE(std::filesystem::exists(sandbox.dir() / "prefs.sqlite-wal")) << "a closed store leaves no log";
  auto store = OpenSqlitePrefs((sandbox.dir() / "prefs.sqlite").string());
  EXPECT_EQ(store.status, PrefsOpenStatus::Opened);
  EXPECT_EQ(store.backend->Get("GDPRPolicy"), PrefValue(0));
}

TEST(FrontEndRun, AStepAfterTheGameQuitFailsTheRun) {
  AppSandbox sandbox;
  std::ifstream in(Script("leave.jsonl"));
  std::stringstream text;
  text << in.rdbuf() << "{\"do\": \"wait_frames\", \"frames\": 1}\n";
  sandbox.Write("longer.jsonl", text.str());
  AppRun run = sandbox.Run({"--headless", "--script", "longer.jsonl"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("line 17 (wait_frames): the game quit before this step ended"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace mm::testing
