// What shots do to the level's targets, through the weapon as a player fires it.
#include <gtest/gtest.h>

#include "game/state/constants.h"
#include "game/weapons/character_damage.h"
#include "game/weapons/weapon_behavior.h"
#include "game/weapons/weapon_effects.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/render/particle_system.h"
#include "tests/game/weapons/weapon_fixture.h"
#include "tests/testing/hub_recorder.h"

namespace mm {
namespace {

using nlohmann::json;
using testing::Target;

// Each test puts a target eight metres ahead, fires with Tap() and reads the outcome from
// Constants, Prefs and the scene. Where events are counted, the HubRecorder is made between the
// load and the shot.
class TargetHitsTest : public testing::WeaponTest {
 protected:
  // A weapon that hits what is straight ahead, with the game's effects in the scene.
  void LoadRange(const std::vector<json>& targets, json weapon = json::object()) {
    // The caller's list is copied because the effects object is appended to it. The bullet marks
    // counted in the tests below are read from that object.
    std::vector<json> all = targets;
    all.push_back({{"name", "Effects"},
                   {"components",
                    {{{"type", "WeaponEffects"}, {"fleshImpact", "ImpactFlesh"}, {"bulletMark", "BulletMark"}}}}});
    // A spread given by the test is kept, and 0 is filled in when there is none, so a plain shot
    // flies straight. The clip and fire rate below overwrite whatever the test passed.
    weapon["shotSpread"] = weapon.value("shotSpread", 0.0);
    weapon["bulletsLeft"] = 30;
    weapon["bulletsPerClip"] = 30;
    weapon["fireRate"] = 50;
    LoadArmed(weapon, all);
  }
  static json Ahead(const std::string& tag, json extra = json::array()) {
    return Target("Target", {0, 1.65f, 8}, {1, 1, 0.2f}, tag, std::move(extra));
  }
  // Same place and size as Ahead(), with the component that makes it shatter into the
  // BottleShatter template.
  static json BottleAhead() {
    return Target("Target", {0, 1.65f, 8}, {1, 1, 0.2f}, "Bottle",
                  json::array({{{"type", "BottleExplosion"}, {"bottleExplosion", "BottleShatter"}}}));
  }
};

TEST_F(TargetHitsTest, AMetalTargetCountsEveryHitStaysAndCompletesTheLevelOnceAtTheTotal) {
  Constants::totalEnemies = 2;
  LoadRange({Ahead("Metal")});
  testing::HubRecorder hub;
  // With a total of 2, the shots leave the counter at 1, 2 and 3 and the event count at 0, 1 and
  // 1: the third hit goes past the total without completing again.
  for (int shot = 1; shot <= 3; ++shot) {
    Tap();
    EXPECT_EQ(Constants::killCounter, shot);
    EXPECT_EQ(hub.Count("GameCompleted"), shot >= 2 ? 1 : 0) << shot;
  }
  EXPECT_NE(Find("Target"), nullptr);
}

TEST_F(TargetHitsTest, EveryPelletOnABottleCountsAndTheBottleShattersAtTheEndOfTheFrame) {
  // Eight pellets against a total of 8: one shot reaches it only if each pellet scores. A bottle
  // removed at the first hit would leave the counter short, so its removal has to wait for the
  // rest of the shot.
  Constants::totalEnemies = 8;
  LoadRange({BottleAhead()}, {{"projectileCount", 8}, {"shotSpread", 2}});
  testing::HubRecorder hub;
  Tap();
  EXPECT_EQ(Constants::killCounter, 8);
  EXPECT_EQ(hub.Count("GameCompleted"), 1);
  EXPECT_EQ(Find("Target"), nullptr);
  Object* shards = Find("BottleShatter");
  ASSERT_NE(shards, nullptr) << "the shatter copy stays";
  // The particle system sits on the copy's first child, not on its root.
  EXPECT_TRUE(shards->transform().Child(0)->object().GetComponent<ParticleSystem>()->isPlaying());
}

TEST_F(TargetHitsTest, HittingAnAnimalFailsTheLevelEvenAfterItWasWon) {
  LoadRange({Ahead("Animal")});
  // Set once the range is loaded, so the level already counts as won when the shot lands.
  Constants::GameCompleted = true;
  testing::HubRecorder hub;
  Tap();
  EXPECT_EQ(hub.Count("GameFailed"), 1);
  EXPECT_EQ(Constants::failureMessage, "you hit the animal");
}

TEST_F(TargetHitsTest, AHeadShotKillsAtOnceWithoutCountingOrPayingAndBleedsTwice) {
  // The hit points are on the root and the Head tag is on the child that is struck. No layer is
  // given here, unlike the next test, where layer 13 brings the weapon's damage in first.
  json soldier = {{"name", "Soldier"},
                  {"position", {0, 1.65f, 8}},
                  {"components", {{{"type", "CharacterDamage"}, {"hitPoints", 100}}}},
                  {"children", {Target("Head", {0, 0, 0}, {0.4f, 0.4f, 0.4f}, "Head")}}};
  LoadRange({soldier});
  std::vector<std::string> lines;
  // The sink writes into the local list, so it is removed right after the shot, before the list
  // goes out of scope.
  const int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  Tap();
  Log::RemoveSink(sink);
  EXPECT_EQ(Find("Soldier"), nullptr);
  EXPECT_EQ(Constants::killCounter, 0);
  EXPECT_FALSE(Constants::regenerateEnemy);
  EXPECT_EQ(Prefs::GetInt(Constants::totalCoins), 0);
  // The whole line has to match, its three trailing spaces included.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "head detected   "), lines.end());
  // A playing copy adds 1 and an idle one adds 0, so copies that merely exist do not count. The
  // effect must carry its particle system on its root to be read here.
  int bleeding = 0;
  for (Object* root : engine().ActiveScene().roots())
    if (root->name() == "ImpactFlesh") bleeding += root->GetComponent<ParticleSystem>()->isPlaying() ? 1 : 0;
  EXPECT_EQ(bleeding, 2);
  EXPECT_EQ(Find("Effects")->GetComponent<WeaponEffects>()->BulletMarkCount(), 1);
}

// On the characters' layer the weapon's damage comes first: a head there takes all the hit points left,
// so the kill counts and pays once, and the head's own death finds the character already dead.
TEST_F(TargetHitsTest, AHeadShotOnTheCharactersLayerKillsByDamageAndCountsOnce) {
  // Damage of 10 against 100 hit points would by itself leave 90, so the soldier's death shows
  // that the head hit took the rest.
  json head = Target("Head", {0, 0, 0}, {0.4f, 0.4f, 0.4f}, "Head");
  head["layer"] = 13;
  LoadRange({{{"name", "Soldier"},
              {"position", {0, 1.65f, 8}},
              {"components", {{{"type", "CharacterDamage"}, {"hitPoints", 100}}}},
              {"children", {head}}}},
            {{"damage", 10}});
  Tap();
  EXPECT_EQ(Find("Soldier"), nullptr);
  EXPECT_EQ(Constants::killCounter, 1);
  EXPECT_TRUE(Constants::regenerateEnemy);
  EXPECT_GE(Prefs::GetInt(Constants::totalCoins), 50);
}

TEST_F(TargetHitsTest, FleshBleedsOncePerShotHoweverManyPelletsStrike) {
  LoadRange({Ahead("Flesh")}, {{"projectileCount", 6}, {"shotSpread", 2}});
  Tap();
  // Confirms that all six pellets struck; otherwise a single bleeding effect could just mean a
  // single hit.
  EXPECT_EQ(Weapon().hitCount, 6);
  int bleeding = 0;
  for (Object* root : engine().ActiveScene().roots())
    if (root->name() == "ImpactFlesh") bleeding += root->GetComponent<ParticleSystem>()->isPlaying() ? 1 : 0;
  EXPECT_EQ(bleeding, 1);
  EXPECT_EQ(Find("Effects")->GetComponent<WeaponEffects>()->BulletMarkCount(), 0);
}

// The bullet challenge: a level that can no longer be won ends on the shot that makes it so, not at
// the clock; a last shot that wins wins.
TEST_F(TargetHitsTest, TheBulletChallengeEndsOnTheLastBulletsShotWhenTargetsRemain) {
  struct Case {
    const char* name;
    int bullets;
    bool bottle;
    // How often each event is expected; a nonzero failed also selects the expected message.
    int failed, completed;
  } cases[] = {
      {"the last bullet misses", 1, false, 1, 0},
      {"the last bullet wins", 1, true, 0, 1},
      {"a miss with a bullet left", 2, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case ends with a failure message and the second expects an empty one, so nothing
    // may carry over.
    ResetProcessState();
    Constants::ModeSelected = "bulletmode";
    // The mode's bullets take the place of the 30 that LoadRange asks for: with 1 granted, the
    // shot leaves 0 and not 29.
    Constants::numberofBullets = c.bullets;
    Constants::totalEnemies = 1;
    LoadRange({c.bottle ? BottleAhead() : Ahead("Untagged")});
    testing::HubRecorder hub;
    Tap();
    EXPECT_EQ(Weapon().bulletsLeft, c.bullets - 1);
    EXPECT_EQ(hub.Count("GameFailed"), c.failed);
    EXPECT_EQ(hub.Count("GameCompleted"), c.completed);
    EXPECT_EQ(Constants::failureMessage, c.failed ? "you ran out of the bullets" : "");
  }
}

}  // namespace
}  // namespace mm
