// The waves of a level's soldiers: how many come, how many at once, how far apart, the pause between
// waves, and the level's difficulty handed to each soldier.
#include "game/enemies/wave_manager.h"

#include <gtest/gtest.h>

#include "game/enemies/npc_attack.h"
#include "game/enemies/soldier_ai.h"
#include "platform/engine/engine.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

class WaveManagerTest : public testing::EngineTest {
 protected:
  // Builds one manager whose children are its spawn points, 4 m apart along x; zero points leaves
  // it childless. The pause between waves is fixed at 2 s, which the waits in the tests are
  // measured against.
  WaveManager& Load(const json& waves, int spawnPoints = 3) {
    json points = json::array();
    for (int i = 0; i < spawnPoints; ++i)
      points.push_back({{"name", "Point" + std::to_string(i)}, {"position", {i * 4, 0, 20}}});
    json manager = {{"type", "WaveManager"}, {"waves", waves}, {"timeBetweenWaves", 2},
                    {"accuracy", 0.9},       {"damage", 15},   {"reactionTime", 0.3}};
    LoadScene({{"objects",
                json::array({{{"name", "Soldiers"}, {"components", json::array({manager})}, {"children", points}}})}});
    return *Find("Soldiers")->GetComponent<WaveManager>();
  }
  // Each field is an array with one value per kind of soldier, and the values at the same index
  // belong together. This helper writes waves of a single kind.
  static json Wave(int count, int load, float delay, const char* type = "Soldier") {
    return {{"NpcCounts", {count}}, {"NpcLoads", {load}}, {"NpcDelay", {delay}}, {"NpcTypes", {type}}};
  }
  std::vector<Object*> Alive() {
    std::vector<Object*> out;
    for (auto* ai : FindComponents<SoldierAI>()) out.push_back(&ai->object());
    return out;
  }
  void KillOne() {
    // Removes the soldier outright, with no damage or death involved, so the manager has to notice
    // that it is gone. At least one must be alive, as front() on an empty list is undefined.
    Destroy(*Alive().front());
    Frames(1);
  }
};

TEST_F(WaveManagerTest, WavesComeInTurnWithinTheirLoadAndDelayAndEndWhenAllHaveFallen) {
  WaveManager& waves = Load(json::array({Wave(3, 2, 0.5f), Wave(2, 2, 0)}));
  EXPECT_EQ(waves.SoldiersInAllWaves(), 5);
  Frames(1);
  EXPECT_EQ(Alive().size(), 1u) << "the first at once";
  // Just past the delay of 0.5 s, so the second soldier has come. The third stays back however
  // long the wait, because the load is 2.
  Seconds(0.6f);
  EXPECT_EQ(Alive().size(), 2u);
  Seconds(1);
  EXPECT_EQ(Alive().size(), 2u) << "no more than two at once";
  KillOne();
  Seconds(0.1f);
  EXPECT_EQ(Alive().size(), 2u) << "the third takes the fallen one's place";
  EXPECT_EQ(waves.SentCount(), 3);
  KillOne();
  KillOne();
  // Short of the 2 s pause, yet currentWave already points at the next wave. The further 0.7 s
  // crosses the end of the pause.
  Seconds(1.5f);
  EXPECT_EQ(waves.currentWave, 1);
  EXPECT_TRUE(Alive().empty()) << "the pause between waves";
  Seconds(0.7f);
  EXPECT_EQ(Alive().size(), 2u) << "the second wave, both at once";
  KillOne();
  KillOne();
  Seconds(3);
  EXPECT_TRUE(waves.Finished());
  EXPECT_EQ(waves.SentCount(), 5);
}

TEST_F(WaveManagerTest, SoldiersComeAtTheSpawnPointsInTurnWithTheLevelsDifficulty) {
  Load(json::array({Wave(3, 3, 0)}));
  Seconds(0.1f);
  const auto alive = Alive();
  ASSERT_EQ(alive.size(), 3u);
  for (size_t i = 0; i < alive.size(); ++i) {
    // Names count from 1 while points count from 0, so Soldier1 stands at x = 0, Soldier2 at 4 and
    // Soldier3 at 8.
    EXPECT_EQ(alive[i]->name(), "Soldier" + std::to_string(i + 1));
    EXPECT_NEAR(alive[i]->transform().position().x, 4.0f * static_cast<float>(i), 0.01f);
    EXPECT_FLOAT_EQ(alive[i]->GetComponent<NPCAttack>()->accuracy, 0.9f);
    EXPECT_FLOAT_EQ(alive[i]->GetComponent<NPCAttack>()->damage, 15);
    EXPECT_FLOAT_EQ(alive[i]->GetComponent<SoldierAI>()->reactionTime, 0.3f);
  }
}

TEST_F(WaveManagerTest, AnEntryWithoutItsTypeOrAWaveWithoutSpawnPointsSendsNobody) {
  json partial = Wave(2, 1, 0);
  // With its type list empty the entry is incomplete, so its two soldiers are left out of the
  // total and only the second wave's one remains.
  partial["NpcTypes"] = json::array();
  EXPECT_EQ(Load(json::array({partial, Wave(1, 1, 0)})).SoldiersInAllWaves(), 1) << "the whole entries only";
  // Far shorter than the 2 s between waves, which shows that a wave passed over costs no pause.
  Seconds(0.2f);
  EXPECT_EQ(Alive().size(), 1u) << "the broken wave is passed over";
  Load(json::array({Wave(2, 2, 0)}), 0);
  Seconds(0.2f);
  EXPECT_TRUE(Alive().empty());
}

}  // namespace
}  // namespace mm
