/*
 * Deals damage straight to an animal's life and follows what its death sets off: coins, the kill
 * count, the completion event, the fall, the removal and the cry. The animals take 50 life and a
 * reward of 120 from the fixture's defaults. Results are read from Prefs, Constants and trace
 * lines. The first two are shared by the whole process, so the table of deaths starts each case
 * with FreshProcess and sets its own counters after loading.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/state/constants.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "tests/game/animals/animal_fixture.h"

namespace mm {
namespace {

using testing::AnimalSpec;

class AnimalDamageTest : public testing::AnimalTest {};

// Completion belongs to the kill that makes the count equal to the total: 2 of 3 goes to 3 and
// completes, 3 of 3 goes to 4 and does not. A spared animal pays the same 120 coins but leaves the
// count at 2.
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
    EXPECT_TRUE(Behaviour("Fox").wasHit);
    // 20 and 30 add up to exactly the 50 life, so an animal at zero counts as dead.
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
  // One step, 1 s and 1.9 s make 2.92 s since the fatal hit, and the next 0.15 s brings it to
  // 3.07. If the second hit restarted the wait, the fox would still be there at the end.
  Seconds(1.9f);
  ASSERT_NE(Find("Fox"), nullptr);
  Seconds(0.15f);
  EXPECT_EQ(Find("Fox"), nullptr);
}

// The scene's cries go by the exact name of the dying animal's object.
TEST_F(AnimalDamageTest, ADyingAnimalCriesOnlyUnderItsExactName) {
  struct Case {
    const char* object;
    const char* clip;  // null: silent
  } cases[] = {
      {"Fox", "cry_fox"},         {"Deer", "cry_deer"},         {"Wolf", "cry_wolf"},   {"HIPPOPOTAMUS", "cry_hippopotamus"},
      {"BEAR", "cry_bear"},       {"Gorilla", "cry_gorilla"},   {"cheetah", "cry_cheetah"}, {"LION", "cry_lion"},
      {"fox", nullptr},           {"Fox(Clone)", nullptr},      {"Lion", nullptr},
  };
  const std::pair<const char*, const char*> fields[] = {
      {"foxSound", "cry_fox"},   {"deerSound", "cry_deer"},       {"wolfSound", "cry_wolf"},
      {"hippotmousSound", "cry_hippopotamus"}, {"bearSound", "cry_bear"}, {"gorrilaSound", "cry_gorilla"},
      {"cheetahSound", "cry_cheetah"}, {"lionSound", "cry_lion"}};
  nlohmann::json cries = {{"type", "SoundManager"}};
  for (auto [field, clip] : fields) cries[field] = clip;
  std::vector<AnimalSpec> animals;
  for (const auto& c : cases) {
    AnimalSpec animal;
    animal.name = c.object;
    animal.at = {4.0f * static_cast<float>(animals.size()), 0, 30};
    animals.push_back(animal);
  }
  LoadAnimals(animals, {{{"name", "SoundManager"}, {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}}, cries}}}});
  Steps(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    testing::TraceLines trace;
    Life(c.object).AnimalDamaged(100);
    int heard = 0;
    // Summing over all the cries catches a wrong one as well as a missing one. No step runs after
    // the damage, so the cry has to come from within the AnimalDamaged call.
    for (auto [field, clip] : fields) heard += trace.Count("sound", "clip", clip);
    EXPECT_EQ(heard, c.clip ? 1 : 0);
    if (c.clip) {
      EXPECT_EQ(trace.Count("sound", "clip", c.clip), 1);
    }
  }
}

}  // namespace
}  // namespace mm
