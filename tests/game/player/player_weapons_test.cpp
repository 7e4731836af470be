/*
 * Checks how the weapon rig chooses, switches, drops and places weapons, and how it follows pause
 * and camera. Tests use either the shipped rig or a small one built from JSON, where each case
 * decides which weapons are held. The purchase goes into Constants before loading, input is then
 * written to InputControl or Input, and the result is read through InHand and the rig's fields
 * after some game time. Because the rig ignores gun changes for the first two seconds, tests that
 * need input usually let that time pass first.
 */
#include "game/player/player_weapons.h"

#include <gtest/gtest.h>

#include "game/body/fps_player.h"
#include "game/body/fps_rigid_body_walker.h"
#include "game/body/input_control.h"
#include "game/body/ironsights.h"
#include "game/body/smooth_mouse_look.h"
#include "game/state/constants.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "tests/game/player/rig_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

// Adds a rig whose held weapons can be set freely, which the shipped one, starting with the
// purchase alone, does not offer.
class PlayerWeaponsTest : public testing::RigTest {
 protected:
  // A rig of the empty hands and four weapons W1..W4 (entries 1 to 4); `held` are held besides the
  // one bought, which is the weapon of entry `bought` (entries 1 to 4 are the pistol and snipers 0 to 2).
  void LoadSmallRig(std::vector<int> held, int bought, json weaponFields = json::object()) {
    // The empty hands take entry 0 and the loop appends in step, so entry i of the order is the
    // weapon named W followed by i.
    json order = json::array({"/Weapons/EmptyHands"});
    json children = json::array({{{"name", "EmptyHands"},
                                  {"components", {{{"type", "WeaponBehavior"}, {"unarmed", true}, {"haveWeapon", true}}}}}});
    for (int i = 1; i <= 4; ++i) {
      // Each weapon starts from a copy of the shared fields; type and haveWeapon are written
      // afterwards and so win over anything a case passes in.
      json behavior = weaponFields;
      behavior["type"] = "WeaponBehavior";
      behavior["haveWeapon"] = std::find(held.begin(), held.end(), i) != held.end();
      // Builds the name from one digit character, which works only up to entry 9.
      const std::string name{'W', static_cast<char>('0' + i)};
      children.push_back({{"name", name}, {"tag", "gun"}, {"active", false}, {"components", {behavior}}});
      order.push_back("/Weapons/" + name);
    }
    // Goes in twice, because the rig's second source, aSources.at(1), is the one the pause test
    // plays.
    json source = {{"type", "AudioSource"}, {"playOnAwake", false}};
    json rig = {{"name", "Weapons"},
                {"components", {{{"type", "PlayerWeapons"}, {"weaponOrder", order}}, source, source}},
                {"children", children}};
    if (bought == 1) {
      Constants::constSelectedGunType = GunType::Pistol;
      Constants::constSelectedGunNumber = 0;
    } else {
      Constants::constSelectedGunType = GunType::Sniper;
      // Snipers begin at entry 2, so bought = 3 becomes sniper number 1, which is W3.
      Constants::constSelectedGunNumber = bought - 2;
    }
    LoadPlayer({rig});
    Frames(1);
  }
  // Writes the wheel value directly, and it stays until changed, as a button kept down would.
  void HoldGunChange(bool held) { Control().mouseWheel = held ? 1.0f : 0.0f; }
};

// The shop's weapon is a category and a number; the rig lists every weapon of every category in one order.
TEST_F(PlayerWeaponsTest, TheWeaponInHandIsTheOneBoughtWhateverItsCategory) {
  struct Case {
    GunType type;
    int number;
    const char* weapon;
    int entry;
  } cases[] = {
      {GunType::Pistol, 0, "m1911", 1},       {GunType::Sniper, 0, "Sniper", 2},   {GunType::Sniper, 1, "Sniper2", 3},
      {GunType::Sniper, 2, "AccuracyL96", 4}, {GunType::Sniper, 3, "SniperBarrett", 5}, {GunType::Rifle, 0, "AK47", 6},
      {GunType::Rifle, 1, "M4", 7},           {GunType::Rifle, 2, "MP5", 8},       {GunType::Rifle, 3, "Shotgun", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weapon);
    // Clears what the previous case left in process-wide state before the next purchase is set.
    ResetProcessState();
    LoadRig(c.type, c.number);
    EXPECT_EQ(InHand(), c.weapon);
    EXPECT_EQ(Rig().currentWeapon, c.entry);
    // The rig, the player and the ironsights each keep their own reference to the weapon, and all
    // three must agree.
    EXPECT_EQ(Rig().CurrentWeaponBehaviorComponent.Get(), &WeaponNamed(c.weapon));
    EXPECT_EQ(Player().WeaponBehaviorComponent.Get(), &WeaponNamed(c.weapon));
    EXPECT_EQ(Sights().gun.Get(), &WeaponNamed(c.weapon).object());
    EXPECT_FALSE(WeaponNamed("EmptyHands").haveWeapon);
  }
}

TEST_F(PlayerWeaponsTest, ANumberTheCategoryDoesNotHaveLeavesThePlayerEmptyHanded) {
  // Pistols have only number 0. Counting on from the pistol's entry, 1 + 3 = 4, would hand over
  // AccuracyL96 instead.
  LoadRig(GunType::Pistol, 3);
  EXPECT_EQ(InHand(), "EmptyHands");
  EXPECT_EQ(Rig().currentWeapon, 0);
}

TEST_F(PlayerWeaponsTest, TheBackupWeaponCanNeitherBeDroppedNorCounted) {
  LoadRig(GunType::Pistol, 0);
  EXPECT_EQ(Rig().currentWeapon, Rig().backupWeapon);
  EXPECT_FALSE(WeaponNamed("m1911").droppable);
  // The pistol is held, yet the total stays 0 because the backup weapon is left out of it.
  EXPECT_EQ(Rig().totalWeapons, 0);
  PastTheQuietStart();
  Control().dropPress = true;
  Seconds(0.5f);
  EXPECT_EQ(InHand(), "m1911");
  EXPECT_TRUE(WeaponNamed("m1911").haveWeapon);
}

TEST_F(PlayerWeaponsTest, WithOneWeaponTheGunChangeButtonChangesNothing) {
  LoadRig(GunType::Rifle, 1);
  PastTheQuietStart();
  HoldGunChange(true);
  Seconds(2);
  EXPECT_EQ(InHand(), "M4");
}

TEST_F(PlayerWeaponsTest, TheScansFindTheNextAndPreviousHeldWeaponAndWrapAround) {
  struct Case {
    std::vector<int> held;
    int bought;
    float wheel;
    const char* expected;
  } cases[] = {
      {{1}, 3, 1, "W1"},     // from 3 up to 4 finds none: 0 up to 3 finds 1
      {{1}, 3, -1, "W1"},    // down from 3 finds 1
      {{4}, 3, -1, "W4"},    // down from 3 finds none: from the last down finds 4
      {{2, 4}, 3, 1, "W4"},  // up from 3 finds 4 first
      {{1, 2}, 4, 1, "W1"},  // in hand the last: only the scan from 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.expected << " wheel " << c.wheel);
    ResetProcessState();
    LoadSmallRig(c.held, c.bought);
    PastTheQuietStart();
    Control().mouseWheel = c.wheel;
    // Time for one switch only: with W1 and W2 held and W4 in hand, a second switch would move on
    // from W1 to W2.
    Seconds(0.5f);
    Control().mouseWheel = 0;
    EXPECT_EQ(InHand(), c.expected);
  }
}

TEST_F(PlayerWeaponsTest, AHeldGunChangeSwitchesAtMostOncePerSwitchLockAndNotInTheFirstTwoSeconds) {
  LoadSmallRig({1}, 3);
  HoldGunChange(true);
  Seconds(1.9f);
  EXPECT_EQ(InHand(), "W3") << "quiet start";
  std::vector<std::string> seen;
  // Covers about 1.9 to 3.9 seconds of the level at 60 frames a second. Only changes are recorded,
  // so two switches give three names.
  for (int frame = 0; frame < 120; ++frame) {  // two seconds
    Frames(1);
    if (seen.empty() || seen.back() != InHand()) seen.push_back(InHand());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"W3", "W1", "W3"}));
  // Still locked after the second switch, which is why the held button has not brought W1 back
  // yet.
  EXPECT_TRUE(Rig().switching);
}

TEST_F(PlayerWeaponsTest, ATakenUpWeaponStandsAtTwiceItsHeightLessThirtyCentimetres) {
  LoadSmallRig({1}, 3);
  Object& w1 = *engine().FindByPath("/Weapons/W1").at(0);
  w1.transform().SetLocalPosition({0.1f, 0.5f, 0.2f});
  Rig().StartRoutine(Rig().SelectWeapon(1));  // within the quiet start a switch is done at once
  EXPECT_EQ(InHand(), "W1");
  // Twice 0.5 less 0.3 gives 0.7; only the height changes, so x keeps its 0.1.
  EXPECT_NEAR(w1.transform().localPosition().y, 0.7f, 1e-5f);
  EXPECT_NEAR(w1.transform().localPosition().x, 0.1f, 1e-5f);
}

TEST_F(PlayerWeaponsTest, ADroppedWeaponIsThrownHarderWalkingForwardAndAfterDeathTheHandsAreEmpty) {
  struct Case {
    const char* name;
    const char* walk;  // the direction button held, or nullptr
    bool dies;
    float impulse;
  } cases[] = {
      {"walking forward", "Forward", false, 8}, {"standing", nullptr, false, 4}, {"walking back", "Back", false, 2},
      {"dying forward", "Forward", true, 4},    {"dying standing", nullptr, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProcessState();
    // W1 is held besides the bought W3, so there is a next weapon to take up after the drop. The
    // drop object and zero readyTime go to all four weapons.
    LoadSmallRig({1}, 3, {{"weaponDropObj", "m1911Drop"}, {"readyTime", 0}});
    PastTheQuietStart();
    // Pressed 0.2 seconds ahead, so the player is already walking when the weapon leaves the
    // hands.
    if (c.walk) Input::SetButton(c.walk, true);
    Seconds(0.2f);
    // Half a hit point already counts as dead. Death halves the throw: 8 becomes 4 walking
    // forward, and 4 becomes 2 standing.
    if (c.dies)
      Player().hitPoints = 0.5f;
    else
      Control().dropPress = true;
    Frames(1);
    // Let go after one frame, so the press cannot also act on the weapon taken up next.
    Control().dropPress = false;
    Object* thrown = Find("m1911Drop");
    ASSERT_NE(thrown, nullptr);
    const float mass = thrown->GetComponent<Rigidbody>()->mass;
    // Only the forward part of the velocity counts; multiplied by the mass it gives back the
    // impulse, whatever the dropped object weighs.
    const float along = Dot(thrown->GetComponent<Rigidbody>()->velocity(), Player().transform().forward());
    EXPECT_NEAR(along * mass, c.impulse, 0.15f);
    EXPECT_FALSE(WeaponNamed("W3").haveWeapon);
    Seconds(0.5f);
    EXPECT_EQ(InHand(), c.dies ? "EmptyHands" : "W1") << "the next weapon, or the empty hands after death";
    if (c.walk) Input::SetButton(c.walk, false);
  }
}

TEST_F(PlayerWeaponsTest, TheRigsSecondSoundPausesWithTheGameAndResumesAfter) {
  LoadSmallRig({}, 1);
  AudioSource& second = *Rig().aSources.at(1);
  second.clip = AudioClips::Load("reload");
  second.Play();
  Time::SetScale(0);
  // Frames still run at time scale 0, which is how the rig gets to notice the pause.
  Frames(1);
  EXPECT_FALSE(second.isPlaying());
  EXPECT_TRUE(Rig().audioPaused);
  Time::SetScale(1);
  Frames(1);
  EXPECT_TRUE(second.isPlaying());
  EXPECT_FALSE(Rig().audioPaused);
}

TEST_F(PlayerWeaponsTest, TheRigFollowsTheCamera) {
  LoadRig(GunType::Rifle, 0);
  // The target lies off to the side and above the eyes, so the rig has to match the camera's pitch
  // as well as its heading.
  Look().AimAt(Eyes() + Vec3{3, 1, 5});
  Seconds(0.5f);
  const Transform& camera = Find("Main Camera")->transform();
  EXPECT_LT(Distance(Rig().transform().position(), camera.position()), 1e-4f);
  EXPECT_LT(Angle(Rig().transform().rotation(), camera.rotation()), 0.01f);
}

}  // namespace
}  // namespace mm
