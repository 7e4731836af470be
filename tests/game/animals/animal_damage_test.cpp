#include <gtest/gtest.h>

#include "game/state/constants.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "tests/game/animals/animal_fixture.h"

namespace mm {
namespace {

using testing::AnimalSpec;

class AnimalDamageTest : public testing::AnimalTest {};

TEST_F(AnimalDamageTest, EveryDeathPaysButOnlyTargetsCountAndCompleteOnReachingTheTotal) {
  struct Case {
    bool target;
    int killsBefore, total;
    int killsAfter;
    bool completes;
  } cases[] = {
      {true, 2, 3, 3, true}, {true, 0, 3, 1, false}, {true, 3, 3, 4, false}, {false, 2, 3, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.target ? "target " : "spared ") << c.killsBefore << " of " << c.total);
    FreshProcess();
    AnimalSpec fox;
    fox.name = "Fox";
    fox.damage["targetKilling"] = c.target;
    LoadAnimals({fox});
    Steps(1);
    Prefs::SetInt("totalCoins", 1000);
    Constants::killCounter = c.killsBefore;
    Constants::totalEnemies = c.total;
    testing::TraceLines trace;
    Life("Fox").AnimalDamaged(20);
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 1000) << "hurt, not dead";
    EXPECT_TRUE(Behaviour("Fox").hitted);
    Life("Fox").AnimalDamaged(30);
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 1120);
    EXPECT_EQ(Constants::killCounter, c.killsAfter);
    EXPECT_EQ(trace.Count("event", "name", "GameCompleted"), c.completes ? 1 : 0);
  }
}

TEST_F(AnimalDamageTest, ADyingAnimalFallsIgnoresMoreDamageAndIsGoneThreeSecondsLater) {
  AnimalSpec fox;
  fox.name = "Fox";
  fox.damage["targetKilling"] = true;
  LoadAnimals({fox});
  Steps(1);
  Constants::totalEnemies = 5;
  Life("Fox").AnimalDamaged(80);
  EXPECT_TRUE(Behaviour("Fox").animalDie);
  Steps(1);
  EXPECT_EQ(Clip("Fox"), "die");
  Seconds(1);
  Life("Fox").AnimalDamaged(80);
  Life("Fox").AnimalDie();
  EXPECT_EQ(Prefs::GetInt("totalCoins"), 120) << "paid once";
  EXPECT_EQ(Constants::killCounter, 1) << "counted once";
  EXPECT_FLOAT_EQ(Life("Fox").animalLife, -30);
  Seconds(1.9f);
  ASSERT_NE(Find("Fox"), nullptr);
  Seconds(0.15f);
  EXPECT_EQ(Find("Fox"), nullptr);
}

}  // namespace
}  // namespace mm
