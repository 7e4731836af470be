/*
 * Plays a weapon through whole engine frames, with the fire button held or tapped, and checks its
 * magazine and reserve, the messages it sends and what happens to the things it hits. LoadArmed
 * builds the scene from JSON and returns a started weapon, so the mode and the bullet allowance
 * are set before it wherever they matter. A HubRecorder is made after loading and counts the
 * messages from then on. Tests with several cases clear the process state and load again, after
 * which earlier references to a weapon are no longer used.
 */
#include "game/weapons/weapon_behavior.h"

#include <gtest/gtest.h>

#include "game/body/fps_player.h"
#include "game/body/input_control.h"
#include "game/body/ironsights.h"
#include "game/body/smooth_mouse_look.h"
#include "game/state/constants.h"
#include "game/weapons/character_damage.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "tests/game/weapons/weapon_fixture.h"
#include "tests/testing/hub_recorder.h"

namespace mm {
namespace {

using nlohmann::json;
using testing::Target;

// Counts the damage a shot hands to an object that is no character.
struct DamageTaker : Component {
  int hits = 0;
  float taken = 0;
  void ApplyDamage(float damage) {
    ++hits;
    taken += damage;
  }
};
// Registering lets the scene JSON name this type, and the operation's name is what a hit calls.
MM_REGISTER(DamageTaker) { type.Op("ApplyDamage", &DamageTaker::ApplyDamage); }

// An animal's life as the animals have it, taking damage by its own operation's name.
struct AnimalLife : Component {
  // There is no ApplyDamage here, so damage arrives only if the shot uses the animals' own
  // operation.
  float taken = 0;
  void AnimalDamaged(float damage) { taken += damage; }
};
MM_REGISTER(AnimalLife) { type.Op("AnimalDamaged", &AnimalLife::AnimalDamaged); }

class WeaponBehaviorTest : public testing::WeaponTest {
 protected:
  // A weapon out of bullets in a bullet-mode level with nothing left to give.
  WeaponBehavior& LoadEmpty() {
    // The five bullets configured below do not count: in bulletmode the magazine comes from the
    // allowance, and an allowance of 0 leaves both magazine and reserve at 0.
    Constants::ModeSelected = "bulletmode";
    Constants::numberofBullets = 0;
    return LoadArmed({{"bulletsPerClip", 5}, {"bulletsLeft", 5}});
  }
  // A wall before the player, at eye height.
  static json Wall(const std::string& tag = "Untagged", json extra = json::array(), int layer = 0) {
    // Broad enough that the projectiles of a spread shot land on it too.
    return Target("Wall", {0, 1.65f, 6}, {4, 3, 0.2f}, tag, std::move(extra), layer);
  }
};

TEST_F(WeaponBehaviorTest, TheFirstMagazineAndTheReserveComeFromTheLevelsAllowanceByMode) {
  // In bulletmode the magazine takes up to 8 of the allowance whatever the clip holds, and the
  // rest is the reserve: 12 with a clip of 5 gives 8 and 4. In the other modes the configured
  // count is held between 0 and the clip size, so 40 becomes 30 and -3 becomes 0, and the whole
  // allowance is the reserve.
  struct Case {
    const char* mode;
    int allowance, perClip, configured;
    int magazine, reserve;
  } cases[] = {
      {"bulletmode", 8, 30, 30, 8, 0},    {"bulletmode", 9, 30, 30, 8, 1},   {"bulletmode", 3, 30, 30, 3, 0},
      {"bulletmode", 0, 30, 30, 0, 0},    {"bulletmode", 12, 5, 5, 8, 4},    {"easymode", 150, 10, 5, 5, 150},
      {"timemode", 120, 30, 40, 30, 120}, {"easymode", 150, 10, -3, 0, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.allowance));
    ResetProcessState();
    // Set after the reset and before loading, as the weapon already has its bullets when LoadArmed
    // returns.
    Constants::ModeSelected = c.mode;
    Constants::numberofBullets = c.allowance;
    WeaponBehavior& weapon = LoadArmed({{"bulletsPerClip", c.perClip}, {"bulletsLeft", c.configured}});
    EXPECT_EQ(weapon.bulletsLeft, c.magazine);
    EXPECT_EQ(weapon.ammo, c.reserve);
    EXPECT_TRUE(weapon.crossHair1);
  }
}

TEST_F(WeaponBehaviorTest, EachPressOnAnEmptyWeaponClicksOnceAndFailsTheLevelWhileItIsNotMarkedFailed) {
  WeaponBehavior& weapon = LoadEmpty();
  testing::HubRecorder hub;
  // The button stays down for many frames, yet the press may fail the level only once.
  HoldFire(true);
  Seconds(0.5f);
  EXPECT_EQ(hub.Count("GameFailed"), 1);
  EXPECT_EQ(Constants::failureMessage, "you ran out of the bullets");
  EXPECT_FALSE(weapon.cantFireState);
  EXPECT_FALSE(weapon.shooting);
  HoldFire(false);
  Frames(2);
  // A new press reports again because nothing has set Constants::GameFailed; sending the message
  // does not mark the level by itself.
  Tap();
  EXPECT_EQ(hub.Count("GameFailed"), 2);
  Constants::GameFailed = true;
  // Emptied so that a text written by the next press would show.
  Constants::failureMessage.clear();
  HoldFire(false);
  Frames(2);
  HoldFire(true);
  Frames(2);
  EXPECT_FALSE(weapon.cantFireState) << "the click still comes";
  EXPECT_EQ(hub.Count("GameFailed"), 2);
  EXPECT_EQ(Constants::failureMessage, "");
}

TEST_F(WeaponBehaviorTest, ThePressThatFiresTheLastBulletDoesNotAlsoClick) {
  Constants::ModeSelected = "bulletmode";
  Constants::numberofBullets = 1;
  // The semi-automatic weapon needs a new press to click, so it counts 0 and then 1. The automatic
  // one goes on trying while the button is held, so it counts 1 and then 2.
  for (bool automatic : {false, true}) {
    SCOPED_TRACE(automatic ? "automatic" : "semi-automatic");
    ResetProcessState();
    Constants::ModeSelected = "bulletmode";
    Constants::numberofBullets = 1;
    Constants::totalEnemies = 0;  // nothing left to bring down: the spent weapon alone decides
    WeaponBehavior& weapon = LoadArmed({{"semiAuto", !automatic}, {"fireRate", 10}});
    testing::HubRecorder hub;
    HoldFire(true);
    // At ten shots a second this goes on well past the only shot, so a click from the same press
    // has time to come.
    Seconds(0.5f);
    EXPECT_EQ(weapon.bulletsLeft, 0);
    EXPECT_EQ(hub.Count("GameFailed"), automatic ? 1 : 0) << "an automatic weapon clicks as it runs dry";
    HoldFire(false);
    Frames(2);
    Tap();
    EXPECT_EQ(hub.Count("GameFailed"), automatic ? 2 : 1);
  }
}

TEST_F(WeaponBehaviorTest, AnEmptyPressFailsNothingWhenDyingUnarmedOrLoweredToRun) {
  struct Case {
    const char* name;
    // Runs after loading, because it changes the live player, weapon or controls.
    std::function<void()> arrange;
  } cases[] = {
      {"below one hit point", [this] { Player().hitPoints = 0.5f; }},
      {"the empty hands", [this] { Weapon().unarmed = true; }},
      {"lowered to run",
       [this] {
         Input::SetButton("Forward", true);
         Control().sprintHold = true;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProcessState();
    LoadEmpty();
    c.arrange();
    // Lets the sprint pose finish before the press; its clip in the fixture lasts 0.35 s.
    Seconds(0.5f);
    testing::HubRecorder hub;
    HoldFire(true);
    Seconds(0.3f);
    EXPECT_EQ(hub.Count("GameFailed"), 0);
    // Still set, so the press was not used up by a click.
    EXPECT_TRUE(Weapon().cantFireState);
  }
  // The weapon is still the one from the last case. Without this check that case could pass with
  // the weapon never lowered.
  EXPECT_GE(Weapon().SprintPoseTime(), 0.35f) << "the last case ran lowered";
}

TEST_F(WeaponBehaviorTest, TheCrosshairTurnsRedOnFleshAndStaysSoOverTheSkyUntilAnythingElse) {
  LoadArmed({}, {Target("Deer", {0, 1.65f, 8}, {1, 1, 1}, "Flesh")});
  // Looks the image up on each call, so every check reads the colour of that moment.
  auto crosshairColour = [&] { return Find("Crosshair(Clone)/Dot")->GetComponent<Image>()->color; };
  Frames(2);
  EXPECT_EQ(crosshairColour(), Color(1, 0, 0, 1));
  // Steeply upward the aim meets nothing, and that alone does not clear the red.
  Look().AimAt(Eyes() + Vec3{0, 10, 1});
  Seconds(1);
  EXPECT_EQ(crosshairColour(), Color(1, 0, 0, 1));
  Look().AimAt(Eyes() + Vec3{0, -10, 1});
  Seconds(1);
  EXPECT_EQ(crosshairColour(), Color(1, 1, 1, 1));
}

TEST_F(WeaponBehaviorTest, AnAutomaticWeaponFiresAtItsRateWhileHeldAndASemiAutomaticOncePerPress) {
  Constants::ModeSelected = "easymode";
  WeaponBehavior& rifle =
      LoadArmed({{"bulletsPerClip", 30}, {"bulletsLeft", 30}, {"fireRate", 10}, {"semiAuto", false}});
  HoldFire(true);
  Seconds(1);
  HoldFire(false);
  // Ten shots in the second leave 20. The slack of one allows for a shot at either end of the
  // second.
  EXPECT_NEAR(rifle.bulletsLeft, 20, 1);
  Frames(2);
  ResetProcessState();
  Constants::ModeSelected = "easymode";
  // At a rate of 4 an automatic weapon would spend several bullets in the held second; this one
  // must spend one.
  WeaponBehavior& pistol = LoadArmed({{"bulletsPerClip", 8}, {"bulletsLeft", 8}, {"fireRate", 4}, {"semiAuto", true}});
  HoldFire(true);
  Seconds(1);
  EXPECT_EQ(pistol.bulletsLeft, 7);
  HoldFire(false);
  // Longer than the 0.25 s between two shots at this rate, so the rate does not hold back the
  // second press.
  Seconds(0.3f);
  HoldFire(true);
  Seconds(0.1f);
  EXPECT_EQ(pistol.bulletsLeft, 6);
}

// A click can be down for one frame only, and a frame of 1/60 s may hold no physics step.
TEST_F(WeaponBehaviorTest, AFireButtonDownForOneFrameFiresOnce) {
  // A rate of 100 leaves 0.01 s between shots, less than a frame, so the rate cannot be what
  // swallows a press.
  WeaponBehavior& weapon =
      LoadArmed({{"bulletsLeft", 30}, {"bulletsPerClip", 30}, {"fireRate", 100}, {"semiAuto", false}});
  // Five frames a press: over twelve presses the press lands on every phase of the physics steps.
  for (int press = 1; press <= 12; ++press) {
    HoldFire(true);
    Frames(1);
    HoldFire(false);
    Frames(4);
    // Exact after each press: a lost press would leave one bullet too many and a doubled one a
    // bullet too few. After the twelfth, 18 are left.
    EXPECT_EQ(weapon.bulletsLeft, 30 - press);
  }
}

TEST_F(WeaponBehaviorTest, EachProjectileHandsItsDamageToWhatItHits) {
  LoadArmed({{"bulletsLeft", 6}, {"bulletsPerClip", 6}, {"projectileCount", 8}, {"damage", 12}, {"shotSpread", 6}},
            {Wall("Untagged", json::array({{{"type", "DamageTaker"}}}))});
  Tap();
  const auto& taker = *Find("Wall")->GetComponent<DamageTaker>();
  // Eight projectiles of 12 damage each make 96, so the damage is per projectile and is not shared
  // out among them.
  EXPECT_EQ(taker.hits, 8);
  EXPECT_FLOAT_EQ(taker.taken, 96);
  EXPECT_EQ(Weapon().bulletsLeft, 5) << "one bullet for the whole shot";
}

TEST_F(WeaponBehaviorTest, CharactersAndAnimalsTakeTheDamageOfAHitOnTheirLayers) {
  LoadArmed({{"bulletsLeft", 5}, {"damage", 30}},
            {Wall("Untagged", json::array({{{"type", "CharacterDamage"}, {"hitPoints", 100}}}), kCharacterLayer)});
  Tap();
  EXPECT_FLOAT_EQ(Find("Wall")->GetComponent<CharacterDamage>()->hitPoints, 70);
  ResetProcessState();
  // The animal's hit box is a part of the animal, which keeps its life.
  json animal = {{"name", "Fox"},
                 {"position", {0, 1.65f, 6}},
                 {"components", {{{"type", "AnimalLife"}}}},
                 {"children", {Target("HitBox", {0, 0, 0}, {1, 1, 1}, "Flesh", json::array(), kAnimalLayer)}}};
  LoadArmed({{"bulletsLeft", 5}, {"damage", 30}}, {animal});
  Tap();
  // The box that is hit has no AnimalLife itself, so the damage has to find its way up to the
  // parent.
  EXPECT_FLOAT_EQ(Find("Fox")->GetComponent<AnimalLife>()->taken, 30);
}

TEST_F(WeaponBehaviorTest, AShotPushesBodiesThatFallAndLeavesTheOthers) {
  struct Case {
    const char* name;
    json body;
    bool pushed;
  } cases[] = {
      {"falling", {{"type", "Rigidbody"}, {"mass", 1}}, true},
      {"weightless", {{"type", "Rigidbody"}, {"mass", 1}, {"useGravity", false}}, false},
      {"kinematic", {{"type", "Rigidbody"}, {"mass", 1}, {"isKinematic", true}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProcessState();
    // Without spread the shot goes straight at the crate, which is only half a unit wide.
    LoadArmed({{"bulletsLeft", 5}, {"force", 3}, {"shotSpread", 0}},
              {Target("Crate", {0, 1.65f, 6}, {0.5f, 0.5f, 0.5f}, "Untagged", json::array({c.body}))});
    HoldFire(true);
    Frames(2);
    const Vec3 v = Find("Crate")->GetComponent<Rigidbody>()->velocity();
    // Only the speed away from the player counts, since gravity changes y alone. The kinematic and
    // the weightless crate must stay below the threshold.
    EXPECT_EQ(v.z > 1, c.pushed) << v.z;
  }
}

TEST_F(WeaponBehaviorTest, EachShotKicksTheViewUp) {
  // No sideways kick, and a rate high enough that the two shots follow within a few frames.
  LoadArmed({{"bulletsLeft", 5}, {"kickUp", 3}, {"kickSide", 0}, {"fireRate", 100}, {"semiAuto", false}});
  const float before = Look().recoilY;
  HoldFire(true);
  Frames(1);
  while (Weapon().bulletsLeft > 3) Frames(1);
  HoldFire(false);
  // The loop stops once the magazine has gone from 5 to 3, and two shots at a kick of 3 add up to
  // 6.
  EXPECT_FLOAT_EQ(Look().recoilY - before, 6);
}

TEST_F(WeaponBehaviorTest, AnEmptyMagazineReloadsFromTheReserveAfterLeavingTheScope) {
  Constants::ModeSelected = "easymode";
  // In easymode all twelve go to the reserve, and the one configured bullet is the magazine.
  Constants::numberofBullets = 12;
  WeaponBehavior& weapon =
      LoadArmed({{"bulletsPerClip", 5}, {"bulletsToReload", 5}, {"bulletsLeft", 1}, {"reloadTime", 1}});
  testing::HubRecorder hub;
  Tap();
  EXPECT_EQ(weapon.bulletsLeft, 0);
  // The reload does not start in the frame of the last shot but once that shot's time has passed.
  Seconds(0.3f);
  EXPECT_TRUE(weapon.Reloading()) << "once the shot's time is over";
  EXPECT_EQ(hub.Count("ZoomReleased"), 1);
  EXPECT_TRUE(Sights().reloading);
  Seconds(1.1f);
  EXPECT_EQ(weapon.bulletsLeft, 5);
  // The full clip of 5 came out of the reserve of 12.
  EXPECT_EQ(weapon.ammo, 7);
  EXPECT_FALSE(Sights().reloading);
  // Finishing the reload sends no second message; the scope was left once, at the start.
  EXPECT_EQ(hub.Count("ZoomReleased"), 1);
}

TEST_F(WeaponBehaviorTest, ABulletByBulletReloadLeavesTheScopeOnEveryRunAndGivesWayToAShot) {
  Constants::ModeSelected = "easymode";
  // Two shells in reserve at 0.5 s each, so the 1.2 s below cover both loads and the run that
  // finds the reserve empty.
  Constants::numberofBullets = 2;
  WeaponBehavior& shotgun =
      LoadArmed({{"bulletsPerClip", 6}, {"bulletsLeft", 1}, {"bulletsToReload", 1}, {"reloadTime", 0.5}});
  testing::HubRecorder hub;
  Tap();
  Seconds(1.2f);
  EXPECT_EQ(shotgun.bulletsLeft, 2);
  EXPECT_EQ(shotgun.ammo, 0);
  EXPECT_EQ(hub.Count("ZoomReleased"), 3) << "two shells and the run that found no more";
  EXPECT_FALSE(shotgun.Reloading());
  ResetProcessState();
  Constants::ModeSelected = "easymode";
  Constants::numberofBullets = 10;
  WeaponBehavior& again =
      LoadArmed({{"bulletsPerClip", 6}, {"bulletsLeft", 1}, {"bulletsToReload", 1}, {"reloadTime", 0.5}});
  Tap();
  // Long enough for the first shell to be in and the second still under way.
  Seconds(0.9f);
  // The shot below proves something only in the middle of a reload with a bullet to fire, so the
  // test stops here if that is not the state.
  ASSERT_TRUE(again.Reloading());
  ASSERT_EQ(again.bulletsLeft, 1);
  Tap();
  // The loaded shell was fired although the reload was running.
  EXPECT_EQ(again.bulletsLeft, 0);
}

}  // namespace
}  // namespace mm
