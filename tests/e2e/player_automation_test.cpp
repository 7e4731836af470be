// The player through the real executable: a script closes the objective, turns the view to an object with
// the "look_at" step or a finger on the look stick, walks, and reads the player back with the "player" dump.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/testing/app_sandbox.h"

namespace mm::testing {
namespace {

using nlohmann::json;

// Straight into the level scene, consent given so no dialogue covers it, the objective closed. Started
// this way it plays the game state's first mode and level (the fifth of the time challenge): the player
// stands at the origin, looking down the range.
constexpr const char* kStart = R"({"do": "set_pref", "key": "GDPRPolicy", "value": 1}
{"do": "wait_frames", "frames": 2}
{"do": "click", "path": "/GameCanvas/ObjectiveDialogue/Panel/OK"}
{"do": "wait_frames", "frames": 1}
)";

class PlayerRun : public ::testing::Test {
 protected:
  AppRun RunInLevel(const std::string& steps) {
    sandbox.Write("script.jsonl", std::string(kStart) + steps);
    return sandbox.Run({"--headless", "--scene", "GamePlay", "--script", "script.jsonl", "--trace", "trace.jsonl"});
  }
  std::vector<json> PlayerDumps() {
    std::vector<json> dumps;
    std::istringstream in(sandbox.Read("trace.jsonl"));
    for (std::string line; std::getline(in, line);) {
      json l = json::parse(line);
      if (l["kind"] == "dump" && l["data"]["what"] == "player") dumps.push_back(l["data"]["value"]);
    }
    return dumps;
  }
  AppSandbox sandbox;
};

TEST_F(PlayerRun, AScriptAimsAtAnObjectWalksThereAndReadsThePlayerBack) {
  // The player stands at the origin; the range's ammunition crate stands behind it to the right, on the
  // ground. (Ahead, the firing line stops a walk after two metres.)
  AppRun run = RunInLevel(R"({"do": "look_at", "path": "/Levels/Places/Range/AmmoCrate"}
{"do": "dump", "what": "player"}
{"do": "press", "button": "Forward"}
{"do": "wait_seconds", "seconds": 1}
{"do": "dump", "what": "player"}
)");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto dumps = PlayerDumps();
  ASSERT_EQ(dumps.size(), 2u);
  const double yaw = std::atan2(5.0, -2.4) * 180 / M_PI, pitch = std::atan2(-1.65, std::hypot(5.0, 2.4)) * 180 / M_PI;
  EXPECT_NEAR(dumps[0]["yaw"].get<double>(), yaw, 0.2);
  EXPECT_NEAR(dumps[0]["pitch"].get<double>(), pitch, 0.2);
  EXPECT_NEAR(dumps[0]["rotationX"].get<double>(), yaw, 0.01);
  EXPECT_EQ(dumps[0]["position"], json::array({0, 1.65, 0}));
  EXPECT_EQ(dumps[0]["hitPoints"], 100);
  EXPECT_EQ(dumps[0]["zoomed"], false);
  EXPECT_EQ(dumps[0]["dead"], false);
  // About 4 m along the view in the second of walking.
  const json& at = dumps[1]["position"];
  const double walked = std::hypot(at[0].get<double>(), at[2].get<double>());
  EXPECT_NEAR(walked, 4, 0.4);
  EXPECT_NEAR(std::atan2(at[0].get<double>(), at[2].get<double>()) * 180 / M_PI, yaw, 1);
  EXPECT_EQ(dumps[1]["grounded"], true);
}

TEST_F(PlayerRun, ALookThatCannotGetThereFailsTheScriptSayingWhy) {
  struct Case {
    const char* steps;
    const char* reason;
  } cases[] = {
      {R"({"do": "look_at", "path": "/Levels/Places/Range/Sun"})",
       "line 5 (look_at): /Levels/Places/Range/Sun lies beyond the look's limits"},
      {R"({"do": "look_at", "path": "/Nowhere"})", "line 5 (look_at): no object at /Nowhere"},
      {R"({"do": "click", "path": "/GameCanvas/PauseButton"}
{"do": "look_at", "path": "/Levels/Places/Range/MarkerBoardRight30", "timeout": 0.5})",
       "line 6 (look_at): timed out: the view is still"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    AppRun run = RunInLevel(std::string(c.steps) + "\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
  }
  EXPECT_NE(RunInLevel(R"({"do": "click", "path": "/GameCanvas/PauseButton"}
{"do": "look_at", "path": "/Levels/Places/Range/MarkerBoardRight30", "timeout": 0.5}
)").err.find("(the game is paused)"), std::string::npos);
}

// The same aim by a thumb: a finger on the look stick, headless handed to the pointers as the window's
// devices would hand them on.
TEST_F(PlayerRun, AFingerOnTheLookStickAimsAtAnObject) {
  AppRun run = RunInLevel(R"({"do": "finger_aim", "path": "/Levels/Places/Range/MarkerBoardRight30"}
{"do": "dump", "what": "player"}
)");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto dumps = PlayerDumps();
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_GT(dumps[0]["yaw"].get<double>(), 5) << "turned right, to the board";
  AppRun look = RunInLevel(R"({"do": "look_at", "path": "/Levels/Places/Range/MarkerBoardRight30"}
{"do": "dump", "what": "player"}
)");
  ASSERT_EQ(look.exitCode, 0) << look.err;
  // Each settles within 0.2 degrees of the board, so they agree within twice that.
  const json byLook = PlayerDumps().at(0);
  EXPECT_NEAR(dumps[0]["yaw"].get<double>(), byLook["yaw"].get<double>(), 0.41);
  EXPECT_NEAR(dumps[0]["pitch"].get<double>(), byLook["pitch"].get<double>(), 0.41);
}

TEST_F(PlayerRun, FingerStepsRefuseBadLinesAndSayWhyAFingerCannotGo) {
  struct Case {
    const char* steps;
    int exitCode;
    const char* reason;
  } cases[] = {
      {R"({"do": "finger_down", "finger": 0, "path": "/GameCanvas/PauseButton"})", 2, "\"finger\" is 1 to 10, not 0"},
      {R"({"do": "finger_up", "finger": 11})", 2, "\"finger\" is 1 to 10, not 11"},
      {R"({"do": "finger_tap", "path": "/GameCanvas/PauseButton", "toward": [3, 0]})", 2, "no farther than 2"},
      {R"({"do": "finger_move", "finger": 1, "path": "/GameCanvas/PauseButton", "toward": "left"})", 2,
       "\"toward\" is [x, y]"},
      {R"({"do": "finger_tap", "path": "/GameCanvas/PauseDialogue/Panel/Resume"})", 1,
       "line 5 (finger_tap): /GameCanvas/PauseDialogue/Panel/Resume is not shown"},
      {R"({"do": "click", "path": "/GameCanvas/PauseButton"}
{"do": "finger_aim", "path": "/Levels/Places/Range/MarkerBoardRight30"})",
       1, "line 6 (finger_aim): the look stick is not shown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    AppRun run = RunInLevel(std::string(c.steps) + "\n");
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace mm::testing
