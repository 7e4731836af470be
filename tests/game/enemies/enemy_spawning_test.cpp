/*
 * Steps the enemy spawner through its opening group and the replacements that follow deaths. Load
 * builds a row of spawn points and a spawner, the tests set the level, target count and death flag
 * in Constants, and Spawned reads back what stands in the scene. Since those values are global, a
 * test that loads repeatedly resets the process state before setting them again.
 */
#include "game/enemies/enemy_spawning.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "game/state/constants.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

// Spawn points at x = 0, 10, 20, ...; the three templates tell apart which one came.
class EnemySpawningTest : public testing::EngineTest {
 protected:
  void Load(int points, json spawner = json::object()) {
    json children = json::array();
    for (int p = 0; p < points; ++p) {
      char name[16];
      std::snprintf(name, sizeof name, "P%d", p);
      children.push_back({{"name", name}, {"position", {10 * p, 0, 5}}});
    }
    spawner["type"] = "EnemySpawning";
    // The list is indexed by level minus one: level 2 finds "/Spawns", level 1 finds the null
    // entry and level 3 runs past the end.
    if (!spawner.contains("LevelBaseEnemies")) spawner["LevelBaseEnemies"] = {nullptr, "/Spawns"};
    spawner["enemyTemplates"] = {"BulletMark", "m1911Model", "Crosshair"};
    LoadScene({{"objects",
                {{{"name", "Spawns"}, {"active", false}, {"children", children}},
                 {{"name", "Spawner"}, {"components", {spawner}}}}}});
  }
  // Names and positions of what has come, in order.
  std::vector<std::pair<std::string, float>> Spawned() {
    std::vector<std::pair<std::string, float>> out;
    engine().VisitActive([&](Object& o) {
      // Only root objects count, which leaves out the children of whatever came; the spawn points
      // are under an inactive parent and are not visited at all.
      if (!o.transform().parent() && o.name() != "Spawner") out.emplace_back(o.name(), o.transform().position().x);
      return true;
    });
    return out;
  }
  EnemySpawning& Spawner() { return *Find("Spawner")->GetComponent<EnemySpawning>(); }
};

TEST_F(EnemySpawningTest, TheFirstFourComeFromTheFirstTwoTemplatesAtTheFirstFourPoints) {
  std::set<std::string> kinds;
  for (int seed = 1; seed <= 12; ++seed) {
    ResetProcessState();
    // Seeding has to follow the reset and precede the load, since the first frame already picks
    // templates.
    Random::Global().Seed(seed);
    Constants::level = 2;
    Load(6);
    Frames(1);
    auto spawned = Spawned();
    ASSERT_EQ(spawned.size(), 4u);
    for (int k = 0; k < 4; ++k) {
      EXPECT_FLOAT_EQ(spawned[k].second, 10.0f * k);
      EXPECT_NE(spawned[k].first, "Crosshair");
      kinds.insert(spawned[k].first);
    }
    EXPECT_EQ(Spawner().counter, 4);
  }
  EXPECT_EQ(kinds.size(), 2u) << "both of the first two";
}

TEST_F(EnemySpawningTest, EachDeathFrameBringsOneMoreUntilTheLevelsTargetsHaveCome) {
  Constants::level = 2;
  Load(6);
  Frames(1);
  Constants::totalEnemies = 6;
  std::set<std::string> kinds;
  for (int death = 0; death < 4; ++death) {
    Constants::regenerateEnemy = true;  // two deaths in one frame set the same flag
    Constants::regenerateEnemy = true;
    Frames(1);
    EXPECT_FALSE(Constants::regenerateEnemy);
    const auto spawned = Spawned();
    // The opening four plus one per death, capped by the target of 6, give 5, 6, 6, 6. The flag is
    // cleared even when nobody comes.
    ASSERT_EQ(spawned.size(), static_cast<size_t>(std::min(5 + death, 6)));
    EXPECT_FLOAT_EQ(spawned.back().second, 10.0f * static_cast<float>(spawned.size() - 1));
  }
  EXPECT_EQ(Spawner().counter, 6);
}

TEST_F(EnemySpawningTest, ALevelWithoutSpawnPointsEnoughSaysSoOnceAndSendsNoMore) {
  struct Case {
    const char* name;
    int level, points;
    json spawner;
    size_t spawned;
    int lines;
  } cases[] = {
      {"level beyond the list", 3, 6, json::object(), 0, 1},
      {"level without a spawn object", 1, 6, json::object(), 0, 0},
      {"two points", 2, 2, json::object(), 2, 1},
      {"another mode's spawner", 2, 6, {{"mode", "bulletmode"}}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProcessState();
    Constants::level = c.level;
    Constants::ModeSelected = "easymode";
    // Capture starts before the load so that a line logged during loading or the first frame is
    // counted.
    LogCapture log;
    Load(c.points, c.spawner);
    Frames(1);
    // Four at the start and three deaths make at most 7, so a target of 8 never sets the limit;
    // the spawn points do.
    Constants::totalEnemies = 8;
    for (int death = 0; death < 3; ++death) {
      Constants::regenerateEnemy = true;
      Frames(1);
    }
    EXPECT_EQ(Spawned().size(), c.spawned);
    EXPECT_EQ(log.Count("EnemySpawning"), c.lines);
  }
}

}  // namespace
}  // namespace mm
