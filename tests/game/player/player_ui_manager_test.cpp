/*
 * Plays the HUD the way a player does, through control events, pointer taps and the fire button,
 * and checks what comes out at the other end: the player's input fields, the scope and zoom
 * slider, the ammunition text, the health bar and the failure event. Every test loads the rig
 * before it uses the helpers, since they look their objects up in the running scene. Some results
 * are checked straight after an event, others only after Frames or Seconds have let the game run,
 * and that difference is part of what is tested.
 */
#include "game/player/player_ui_manager.h"

#include <gtest/gtest.h>

#include "game/body/fps_player.h"
#include "game/body/input_control.h"
#include "game/player/player_weapons.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/game/player/rig_fixture.h"
#include "tests/testing/hub_recorder.h"

namespace mm {
namespace {

using E = EventManager;

// Looks objects up afresh on each call, so the helpers stay right after another LoadRig. Scope,
// slider and mesh go through FindByPath because the tests ask about them while they are inactive;
// at(0) needs the path to match.
class PlayerUIManagerTest : public testing::RigTest {
 protected:
  Object& Scope() { return *engine().FindByPath("/PlayerHUD/Scope").at(0); }
  Object& ZoomSlider() { return *engine().FindByPath("/PlayerHUD/PlayerControls/ZoomSlider").at(0); }
  Object& MeshOf(const std::string& weapon) { return *engine().FindByPath("/Weapons/" + weapon + "/Mesh").at(0); }
  Slider& HealthBar() { return *Find("/PlayerHUD/PlayerControls/Health/Bar")->GetComponent<Slider>(); }
  const std::string& AmmoText() { return Find("/PlayerHUD/PlayerControls/Ammo/Count")->GetComponent<Text>()->text; }
};

// Rows run in order and share one rig: each release row relies on the press row before it,
// otherwise its 0 would prove nothing. Flags are turned into 1 or 0 so that they compare like the
// wheel's float.
TEST_F(PlayerUIManagerTest, TheControlsEventsSetThePlayersInput) {
  struct Case {
    GameEvent& event;
    std::function<float(const InputControl&)> field;
    float after;
  } cases[] = {
      {E::FirePressed, [](const InputControl& c) { return c.fireHold ? 1.0f : 0.0f; }, 1},
      {E::FireReleased, [](const InputControl& c) { return c.fireHold ? 1.0f : 0.0f; }, 0},
      {E::GunChangePressed, [](const InputControl& c) { return c.mouseWheel; }, 1},
      {E::GunChangeReleased, [](const InputControl& c) { return c.mouseWheel; }, 0},
      {E::RunPressed, [](const InputControl& c) { return c.sprintHold ? 1.0f : 0.0f; }, 1},
      {E::RunReleased, [](const InputControl& c) { return c.sprintHold ? 1.0f : 0.0f; }, 0},
      {E::JumpPressed, [](const InputControl& c) { return c.jumpPress ? 1.0f : 0.0f; }, 1},
      {E::JumpUnPressed, [](const InputControl& c) { return c.jumpPress ? 1.0f : 0.0f; }, 0},
      {E::ZoomPressed, [](const InputControl& c) { return c.zoomHold ? 1.0f : 0.0f; }, 1},
      {E::ZoomReleased, [](const InputControl& c) { return c.zoomHold ? 1.0f : 0.0f; }, 0},
  };
  LoadRig(GunType::Rifle, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event.name());
    // No frame runs between the event and the check, so the handler itself has to write the field.
    c.event.Raise();
    EXPECT_EQ(c.field(Control()), c.after);
  }
  // The last rows left fireHold and mouseWheel at rest, so a value seen from here on could only
  // come from an event the disabled HUD still heard.
  Hud().SetEnabled(false);
  E::FirePressed.Raise();
  E::GunChangePressed.Raise();
  EXPECT_FALSE(Control().fireHold) << "a disabled HUD hears nothing";
  EXPECT_EQ(Control().mouseWheel, 0);
}

TEST_F(PlayerUIManagerTest, AZoomOnASightedWeaponShowsNeitherScopeNorSlider) {
  LoadRig(GunType::Rifle, 0);
  E::ZoomPressed.Raise();
  Seconds(0.5f);
  // Confirms that the zoom did begin; without it the hidden scope would pass for the wrong reason.
  EXPECT_TRUE(Player().zoomed);
  EXPECT_FALSE(Scope().activeSelf());
  EXPECT_FALSE(ZoomSlider().activeSelf());
  EXPECT_TRUE(MeshOf("AK47").activeSelf());
}

TEST_F(PlayerUIManagerTest, AScopedWeaponShowsTheScopeOnceTheViewIsZoomedAndHidesItOnRelease) {
  LoadRig(GunType::Sniper, 0);
  E::ZoomPressed.Raise();
  // The slider takes over the weapon's own zoomFOV at the press, before any frame has run.
  EXPECT_FLOAT_EQ(ZoomSlider().GetComponent<Slider>()->Value(), WeaponNamed("Sniper").zoomFOV);
  Seconds(0.15f);
  EXPECT_FALSE(Scope().activeSelf()) << "not before 0.2 seconds";
  // 0.15 + 0.1 = 0.25 seconds since the press, just past the 0.2 second delay.
  Seconds(0.1f);
  EXPECT_TRUE(Scope().activeSelf());
  EXPECT_FALSE(MeshOf("Sniper").activeSelf());
  E::ZoomReleased.Raise();
  EXPECT_FALSE(Scope().activeSelf());
  EXPECT_TRUE(MeshOf("Sniper").activeSelf());
}

TEST_F(PlayerUIManagerTest, AZoomLetGoWithinAFifthOfASecondShowsNoScopeAfterwards) {
  LoadRig(GunType::Sniper, 0);
  E::ZoomPressed.Raise();
  Seconds(0.1f);
  E::ZoomReleased.Raise();
  // 0.4 seconds after the press, so a scope still waiting on its 0.2 second delay would have
  // appeared by now.
  Seconds(0.3f);
  EXPECT_FALSE(Player().zoomed);
  EXPECT_FALSE(Scope().activeSelf());
  EXPECT_TRUE(MeshOf("Sniper").activeSelf());
}

TEST_F(PlayerUIManagerTest, AReloadLeavesTheScopeFirst) {
  Constants::ModeSelected = "easymode";
  Constants::numberofBullets = 20;
  LoadRig(GunType::Sniper, 0);
  WeaponBehavior& sniper = WeaponNamed("Sniper");
  // With a single round left, one shot empties the magazine and the reload starts with no reload
  // button pressed.
  sniper.bulletsLeft = 1;
  PastTheQuietStart();
  E::ZoomPressed.Raise();
  Seconds(0.3f);
  ASSERT_TRUE(Scope().activeSelf());
  E::FirePressed.Raise();
  Seconds(0.1f);
  E::FireReleased.Raise();
  Seconds(1);
  EXPECT_TRUE(sniper.Reloading());
  // ZoomReleased is never raised here, so it is the reload that has to clear the held zoom.
  EXPECT_FALSE(Control().zoomHold);
  EXPECT_FALSE(Scope().activeSelf());
  EXPECT_TRUE(MeshOf("Sniper").activeSelf());
}

TEST_F(PlayerUIManagerTest, TheZoomSliderSetsTheZoomOfTheWeaponInHandAlone) {
  LoadRig(GunType::Sniper, 0);
  // Read before the slider moves, so that a change to the other sniper would show up.
  const float other = WeaponNamed("Sniper2").zoomFOV;
  E::ZoomPressed.Raise();
  ZoomSlider().GetComponent<Slider>()->SetValue(10);
  EXPECT_FLOAT_EQ(WeaponNamed("Sniper").zoomFOV, 10);
  EXPECT_FLOAT_EQ(WeaponNamed("Sniper2").zoomFOV, other);
}

TEST_F(PlayerUIManagerTest, TheAmmunitionTextShowsMagazineAndReserve) {
  LoadRig(GunType::Rifle, 0);
  WeaponBehavior& rifle = WeaponNamed("AK47");
  rifle.bulletsLeft = 3;
  rifle.ammo = 12;
  Frames(1);
  EXPECT_EQ(AmmoText(), "3/12");
  rifle.bulletsLeft = rifle.ammo = 0;
  Frames(1);
  EXPECT_EQ(AmmoText(), "0/0");
  // Entry 0 of the rig's order is the empty hands. The rifle then gets 30 rounds, so a text still
  // following it would read "30/0".
  Rig().StartRoutine(Rig().SelectWeapon(0));
  rifle.bulletsLeft = 30;
  Frames(1);
  EXPECT_EQ(AmmoText(), "0/0") << "no weapon in hand: the text stays";
}

TEST_F(PlayerUIManagerTest, AtNoHealthTheBarShowsZeroAndTheLevelFailsEveryFrameUntilMarkedFailed) {
  LoadRig(GunType::Rifle, 0);
  EXPECT_FLOAT_EQ(HealthBar().maxValue, 100);
  testing::HubRecorder hub;
  Player().hitPoints = 40;
  Frames(3);
  EXPECT_FLOAT_EQ(HealthBar().Value(), 40);
  EXPECT_EQ(hub.Count("GameFailed"), 0);
  // Below zero on purpose: the bar has to stop at 0 instead of showing -20.
  Player().hitPoints = -20;
  Frames(3);
  EXPECT_FLOAT_EQ(HealthBar().Value(), 0);
  // One event for each of the three frames, since nothing has set Constants::GameFailed yet; once
  // the test sets it, the count stays at 3.
  EXPECT_EQ(hub.Count("GameFailed"), 3);
  EXPECT_EQ(Constants::failureMessage, "") << "no message of its own";
  Constants::GameFailed = true;
  Frames(3);
  EXPECT_EQ(hub.Count("GameFailed"), 3);
}

// A tap shorter than a frame (a touchpad's, a quick click) arrives as a press and a release between the
// same two frames; it must still fire one shot, by the on-screen button and by the mouse's button alike.
TEST_F(PlayerUIManagerTest, APressAndReleaseBetweenTwoFramesFiresOneShot) {
  struct Case {
    const char* how;
    std::function<void()> tap;
  } cases[] = {
      {"on-screen Fire",
       [] {
         // Aims at the centre of the button's rectangle as laid out on screen, so the case does
         // not depend on fixed coordinates.
         Vec2 at = RectTransform::PixelRectOf(*Find("/PlayerHUD/PlayerControls/Fire"))->center();
         PointerEvents::Down(at);
         PointerEvents::Up(at);
       }},
      {"Fire button",
       [] {
         Input::SetButton("Fire", true);
         Input::SetButton("Fire", false);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Constants::ModeSelected = "easymode";
    Constants::numberofBullets = 20;
    LoadRig(GunType::Pistol, 0);
    PastTheQuietStart();
    WeaponBehavior& pistol = WeaponNamed("m1911");
    // Taken from the loaded weapon, so the test holds for whatever magazine size it starts with.
    const int before = pistol.bulletsLeft;
    c.tap();
    // Long enough for a stuck trigger to show: exactly one round fewer rules out both a lost tap
    // and a repeated shot.
    Seconds(0.5f);
    EXPECT_EQ(pistol.bulletsLeft, before - 1);
    EXPECT_FALSE(Control().fireHold) << "let go again";
  }
}

}  // namespace
}  // namespace mm
