// The whole game with fingers alone, in the window, the touches put on SDL's queue as a phone's system puts
// them: from the start scene through the menus and the shop's turntable into a level, and the level won.
#include <gtest/gtest.h>

#include "tests/platform/desktop/gl_test_support.h"
#include "tests/testing/app_sandbox.h"

namespace mm::testing {
namespace {

std::string Script(const std::string& name) { return std::string(MARKSMAN_TEST_DATA_DIR) + "/e2e/fingers/" + name; }

TEST(FingerPlay, FromTheStartSceneToAWonLevelWithFingersAlone) {
  AppSandbox sandbox;
  AppRun run = sandbox.Run({"--mute", "--width", "640", "--height", "360", "--script", Script("play_a_level.jsonl"),
                            "--trace", "t.jsonl"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string trace = sandbox.Read("t.jsonl");
  std::vector<std::string> scenes;
  for (const auto& s : TraceData(trace, "scene")) scenes.push_back(s["name"]);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "MainMenu", "GunSelection", "ModeSelection", "LevelSelection",
                                              "GamePlay"}));
  // The game screen's buttons tapped (OK, pause, resume) click as the menus' do.
  int clicks = 0;
  for (const auto& s : TraceData(trace, "sound")) clicks += s["object"] == "/InterfaceVoice" ? 1 : 0;
  EXPECT_EQ(clicks, 3);
  // The turntable's stick turned the weapon: the picture changed.
  int w = 0, h = 0;
  const RgbImage before = LoadPng(sandbox.dir() / "shop_before.png", w, h);
  const RgbImage after = LoadPng(sandbox.dir() / "shop_after.png", w, h);
  ASSERT_EQ(before.width, 640);
  EXPECT_GT(Compare(before, after).differingShare, 0.005);
  // One finger on each stick and one on Fire at once: the player walked left, turned right and fired.
  const auto dumps = TraceData(trace, "dump");
  ASSERT_EQ(dumps.size(), 3u);
  const nlohmann::json &still = dumps[0]["value"], &moved = dumps[1]["value"];
  EXPECT_LT(moved["position"][0].get<double>(), still["position"][0].get<double>() - 0.3);
  EXPECT_GT(moved["rotationX"].get<double>(), still["rotationX"].get<double>() + 1);
  EXPECT_EQ(moved["weapon"]["bulletsLeft"].get<int>(), still["weapon"]["bulletsLeft"].get<int>() - 1);
  const nlohmann::json& level = dumps[2]["value"];
  EXPECT_EQ(level["result"], "won");
  EXPECT_EQ(level["killCounter"], 3);
}

}  // namespace
}  // namespace mm::testing
