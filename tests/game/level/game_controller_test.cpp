/*
 * Builds a small level scene in JSON and checks what GameController makes of the chosen mode and
 * level: the group it activates, where player and camera end up, and the targets, bullets and time
 * it leaves in Constants. PlayLevel is the common path: it sets mode and level, spoils the
 * counters, loads the scene and runs one frame, after which the results are read. Constants
 * outlive a scene, so values set before PlayLevel also show what the setup leaves alone. Each
 * group's start marker has an x of its own, so the player's position tells which group placed it.
 */
#include "game/level/game_controller.h"

#include <gtest/gtest.h>

#include "game/body/smooth_mouse_look.h"
#include "game/state/constants.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

// A level group, inactive until chosen, with its start marker and `bottles` targets.
json Group(const std::string& name, int bottles, Vec3 start) {
  // The marker's turn of 90 degrees is what the tests later look for in the camera.
  json children = {{{"name", "PlayerPosition"}, {"position", {start.x, start.y, start.z}}, {"rotation", {0, 90, 0}}}};
  // Targets are counted by the tag and not by the name, as the loose bottle in a test below shows.
  for (int i = 0; i < bottles; ++i) children.push_back({{"name", "Bottle" + std::to_string(i)}, {"tag", "Bottle"}});
  return {{"name", name}, {"active", false}, {"children", children}};
}

// Each mode has a level 1 with bottles and a level 2 without any.
json LevelScene(json extraObjects = json::array()) {
  // The lists hold paths in level order, so level 1 is the first entry. The groups and the mouse
  // look start switched off, so finding them on later shows the controller's work.
  json objects = {
      {{"name", "Levels"},
       {"children",
        {{{"name", "Easy"}, {"children", {Group("Level1", 2, {1, 0, 0}), Group("Level2", 0, {2, 0, 0})}}},
         {{"name", "Bullet"}, {"children", {Group("Level1", 3, {3, 0, 0}), Group("Level2", 0, {4, 0, 0})}}},
         {{"name", "Time"}, {"children", {Group("Level1", 4, {5, 0, 0}), Group("Level2", 0, {6, 0, 0})}}}}}},
      {{"name", "FPS Player"}, {"tag", "Player"}, {"position", {0, 1, -9}}},
      {{"name", "FPS Camera"}, {"components", {{{"type", "SmoothMouseLook"}, {"enabled", false}}}}},
      {{"name", "Setup"},
       {"components",
        {{{"type", "GameController"},
          {"levelAnimies", {"/Levels/Easy/Level1", "/Levels/Easy/Level2"}},
          {"levelBulletMode", {"/Levels/Bullet/Level1", "/Levels/Bullet/Level2"}},
          {"levelTimeMode", {"/Levels/Time/Level1", "/Levels/Time/Level2"}},
          {"fps", "/FPS Player"},
          {"fpsCamera", "/FPS Camera"}}}}}};
  // Added after the fixed objects, so that objects[0] stays the Levels tree, which one test edits
  // by index.
  for (const auto& o : extraObjects) objects.push_back(o);
  return {{"objects", objects}};
}

class GameControllerTest : public testing::EngineTest {
 protected:
  void PlayLevel(const std::string& mode, int level, const json& scene = LevelScene()) {
    Constants::ModeSelected = mode;
    Constants::level = level;
    // Leftovers as an earlier level would have them, to show that the setup clears both.
    Constants::killCounter = 7;
    Constants::failureMessage = "from the last level";
    LoadScene(scene, "GamePlay");
    Frames(1);
  }
  std::vector<std::string> ActiveGroups() {
    // Full paths are collected because Level1 and Level2 occur in every mode.
    std::vector<std::string> active;
    for (const char* mode : {"Easy", "Bullet", "Time"})
      for (Transform* g : Find(std::string("/Levels/") + mode)->transform().children())
        if (g->object().activeSelf()) active.push_back(g->object().Path());
    return active;
  }
  Vec3 PlayerPosition() { return Find("/FPS Player")->transform().position(); }
};

TEST_F(GameControllerTest, EachModeActivatesItsGroupPlacesThePlayerAndGrantsItsAllowance) {
  struct Case {
    std::string mode;
    std::string group;
    int targets;
    float startX;
    std::function<void()> allowance;
  };
  const std::vector<Case> cases = {
      {"easymode", "/Levels/Easy/Level1", 2, 1,
       [] {
         // Drawn at random, so only the lower bounds are checked here; the whole ranges have a
         // test of their own.
         EXPECT_GE(Constants::time, 60.0f);
         EXPECT_GE(Constants::numberofBullets, 100);
       }},
      {"bulletmode", "/Levels/Bullet/Level1", 3, 3,
       [] {
         // One bullet for each of the three bottles.
         EXPECT_EQ(Constants::numberofBullets, 3);
         EXPECT_GE(Constants::time, 60.0f);
       }},
      {"timemode", "/Levels/Time/Level1", 4, 5,
       [] {
         // Three seconds for each bottle: 4 * 3 = 12.
         EXPECT_EQ(Constants::time, 12.0f);
         EXPECT_GE(Constants::numberofBullets, 100);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    PlayLevel(c.mode, 1);
    EXPECT_EQ(ActiveGroups(), std::vector<std::string>{c.group});
    EXPECT_EQ(Constants::killCounter, 0);
    EXPECT_EQ(Constants::failureMessage, "");
    EXPECT_EQ(Constants::totalEnemies, c.targets);
    EXPECT_NEAR(PlayerPosition().x, c.startX, 1e-5f);
    EXPECT_NEAR(Find("/FPS Camera")->transform().eulerAngles().y, 90.0f, 1e-3f);
    c.allowance();
  }
}

TEST_F(GameControllerTest, ALevelWithoutBottlesHasNoTargets) {
  struct Case {
    std::string mode;
    std::function<void()> check;
  };
  // Without targets the allowances that follow their number, bullets in bullet mode and time in
  // time mode, fall to 0, while a drawn one keeps its range.
  const std::vector<Case> cases = {
      {"easymode", [] { EXPECT_GE(Constants::numberofBullets, 100); }},
      {"bulletmode", [] { EXPECT_EQ(Constants::numberofBullets, 0); }},
      {"timemode", [] { EXPECT_EQ(Constants::time, 0.0f); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    PlayLevel(c.mode, 2);
    EXPECT_EQ(ActiveGroups().size(), 1u);
    EXPECT_EQ(Constants::totalEnemies, 0);
    c.check();
  }
}

TEST_F(GameControllerTest, AnUnknownModeActivatesNothingButStillCountsTargets) {
  // A bottle outside the groups and active from the start, so there is one target to count even
  // when no group is chosen.
  const json looseBottle = {{{"name", "Loose"}, {"tag", "Bottle"}}};
  for (const std::string mode : {"Easymode", "", "time mode"}) {
    SCOPED_TRACE(mode);
    // Both lie below what a draw can give, at least 100 bullets and 60 seconds, so an allowance
    // granted by mistake would show.
    Constants::numberofBullets = 33;
    Constants::time = 44;
    PlayLevel(mode, 1, LevelScene(looseBottle));
    EXPECT_TRUE(ActiveGroups().empty());
    EXPECT_EQ(PlayerPosition(), Vec3(0, 1, -9));
    EXPECT_EQ(Constants::totalEnemies, 1);
    EXPECT_EQ(Constants::numberofBullets, 33);
    EXPECT_EQ(Constants::time, 44.0f);
    EXPECT_EQ(Constants::killCounter, 0);
    EXPECT_EQ(Constants::failureMessage, "");
  }
}

// A stale level number or a scene started directly: one clear line, no group, and the rest still runs.
TEST_F(GameControllerTest, ALevelOutsideTheListActivatesNothing) {
  // Levels count from 1 and the list holds two: 0 and -1 lie before it, 3 is just past its end and
  // 40 far beyond.
  for (int level : {0, -1, 3, 40}) {
    SCOPED_TRACE(level);
    LogCapture log;
    PlayLevel("timemode", level);
    EXPECT_EQ(log.Count("has no level group " + std::to_string(level)), 1);
    EXPECT_TRUE(ActiveGroups().empty());
    EXPECT_EQ(PlayerPosition(), Vec3(0, 1, -9));
    EXPECT_EQ(Constants::totalEnemies, 0);
    // No group means no targets, so the time is 0 seconds, while the bullets are drawn as usual.
    EXPECT_EQ(Constants::time, 0.0f);
    EXPECT_GE(Constants::numberofBullets, 100);
  }
}

TEST_F(GameControllerTest, AGroupWithoutAStartMarkerLeavesThePlayerWhereItIs) {
  json scene = LevelScene();
  scene["objects"][0]["children"][0]["children"][0]["children"].erase(0);  // Easy Level1's PlayerPosition
  LogCapture log;
  PlayLevel("easymode", 1, scene);
  EXPECT_TRUE(log.Contains("/Levels/Easy/Level1 has no PlayerPosition"));
  EXPECT_EQ(ActiveGroups(), std::vector<std::string>{"/Levels/Easy/Level1"});
  EXPECT_EQ(PlayerPosition(), Vec3(0, 1, -9));
  // The group is still activated and its two bottles counted; only the placing is left out.
  EXPECT_EQ(Constants::totalEnemies, 2);
}

TEST_F(GameControllerTest, TheScenesLevelNumberIsInPlaceBeforeTheSetup) {
  // This object comes after the setup in the scene, yet its 2 must replace the 1 given to
  // PlayLevel before the controller picks a group.
  json scene = LevelScene({{{"name", "Given"}, {"components", {{{"type", "_Constants"}, {"levelnumber", 2}}}}}});
  PlayLevel("easymode", 1, scene);
  EXPECT_EQ(ActiveGroups(), std::vector<std::string>{"/Levels/Easy/Level2"});
}

// Every reload draws again; over many reloads both ends of each range come up and the upper bounds never.
TEST_F(GameControllerTest, RandomAllowancesCoverTheirWholeRanges) {
  struct Range {
    // The ends start the wrong way round, so that the first value added sets both.
    int lo = 1 << 30, hi = -(1 << 30);
    void Add(int v) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  };
  // The fixed seed makes the run repeatable. With an even draw from 100 values, 1500 rounds miss a
  // given end with a chance of 0.99^1500, under one in a million.
  Random::Global().Seed(20261223);
  Range easyTime, easyBullets, bulletTime, timeBullets;
  for (int i = 0; i < 1500; ++i) {
    PlayLevel("easymode", 1);
    easyTime.Add(static_cast<int>(Constants::time));
    easyBullets.Add(Constants::numberofBullets);
    PlayLevel("bulletmode", 1);
    bulletTime.Add(static_cast<int>(Constants::time));
    PlayLevel("timemode", 1);
    timeBullets.Add(Constants::numberofBullets);
  }
  EXPECT_EQ(std::make_pair(easyTime.lo, easyTime.hi), std::make_pair(60, 119));
  EXPECT_EQ(std::make_pair(easyBullets.lo, easyBullets.hi), std::make_pair(100, 199));
  EXPECT_EQ(std::make_pair(bulletTime.lo, bulletTime.hi), std::make_pair(60, 119));
  EXPECT_EQ(std::make_pair(timeBullets.lo, timeBullets.hi), std::make_pair(100, 149));
}

// The look takes the camera's orientation as its rest when it starts: it must start after the placing.
TEST_F(GameControllerTest, TheLookStartsOnceTheCameraFacesTheLevelsWay) {
  // The unknown mode places nothing, so the camera keeps its 0 degrees, but the look has to start
  // all the same.
  for (const std::string mode : {"easymode", "no such mode"}) {
    SCOPED_TRACE(mode);
    PlayLevel(mode, 1);
    const auto* look = Find("/FPS Camera")->GetComponent<SmoothMouseLook>();
    EXPECT_TRUE(look->enabled());
    EXPECT_TRUE(look->HasStarted());
    EXPECT_NEAR(look->originalRotation.EulerAngles().y, mode == "easymode" ? 90.0f : 0.0f, 1e-3f);
  }
}

}  // namespace
}  // namespace mm
