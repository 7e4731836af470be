/*
 * Damages soldiers and checks what a kill leaves behind: the kill counter, the request for a new
 * enemy, the coins in the prefs and the GameCompleted message. The results are read from the
 * statics and the store, since a dead soldier's object is gone after the next frame.
 */
#include "game/weapons/character_damage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/state/constants.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "tests/testing/engine_fixture.h"
#include "tests/testing/hub_recorder.h"

namespace mm {
namespace {

class CharacterDamageTest : public testing::EngineTest {
 protected:
  // The engine owns the object, so the reference must not be used once a frame has passed after
  // the death.
  CharacterDamage& Soldier(float hitPoints = 100) {
    auto& c = *engine().CreateObject("Soldier").AddComponent<CharacterDamage>();
    c.hitPoints = hitPoints;
    return c;
  }
  int Coins() { return Prefs::GetInt(Constants::totalCoins); }
};

TEST_F(CharacterDamageTest, AKillByDamageCountsPaysAsksForAnEnemyAndDiesOnce) {
  Constants::totalEnemies = 5;
  CharacterDamage& soldier = Soldier(50);
  soldier.ApplyDamage(30);
  EXPECT_FLOAT_EQ(soldier.hitPoints, 20);
  EXPECT_EQ(Constants::killCounter, 0);
  soldier.ApplyDamage(30);
  EXPECT_FLOAT_EQ(soldier.hitPoints, 0) << "never below 0";
  EXPECT_EQ(Constants::killCounter, 1);
  EXPECT_TRUE(Constants::regenerateEnemy);
  // The pay is random, so the amount is kept to show that a hit on the dead soldier adds nothing.
  const int paid = Coins();
  EXPECT_GE(paid, 50);
  EXPECT_LE(paid, 99);
  soldier.ApplyDamage(30);
  EXPECT_EQ(Constants::killCounter, 1);
  EXPECT_EQ(Coins(), paid);
  Frames(1);
  EXPECT_EQ(Find("Soldier"), nullptr);
}

TEST_F(CharacterDamageTest, TheRewardRunsFrom50To99BothIncluded) {
  int lowest = 1000, highest = 0;
  // If the 50 amounts are equally likely, 400 kills miss a given end with a chance of 0.98 to the
  // power 400, about 0.0003.
  for (int i = 0; i < 400; ++i) {
    Prefs::SetInt(Constants::totalCoins, 0);
    Soldier(1).ApplyDamage(5);
    lowest = std::min(lowest, Coins());
    highest = std::max(highest, Coins());
  }
  EXPECT_EQ(lowest, 50);
  EXPECT_EQ(highest, 99);
}

TEST_F(CharacterDamageTest, TheLevelCompletesOnlyAtTheKillThatReachesTheTargets) {
  Constants::totalEnemies = 2;
  testing::HubRecorder hub;
  for (int kills = 1; kills <= 3; ++kills) {
    Soldier(10).ApplyDamage(10);
    // The third kill is past the target of two and must not send the message again.
    EXPECT_EQ(hub.Count("GameCompleted"), kills >= 2 ? 1 : 0) << kills;
  }
}

TEST_F(CharacterDamageTest, DyingWithoutDamageCountsNothingAndPaysNothing) {
  CharacterDamage& soldier = Soldier(100);
  soldier.Die();
  soldier.ApplyDamage(500);
  EXPECT_EQ(Constants::killCounter, 0);
  EXPECT_FALSE(Constants::regenerateEnemy);
  EXPECT_EQ(Coins(), 0);
  Frames(1);
  EXPECT_EQ(Find("Soldier"), nullptr);
}

}  // namespace
}  // namespace mm
