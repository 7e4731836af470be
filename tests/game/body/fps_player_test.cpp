/*
 * Checks the player's health, death, zoom, crosshair and start-up on the loaded rig. The tests
 * write public fields or call the player directly, step at least one frame where the effect is
 * worked out per frame, and read the result from the player, the camera or the UI images. A weapon
 * is made by hand only where a test needs one, since zooming depends on what the player holds.
 */
#include "game/body/fps_player.h"

#include <gtest/gtest.h>

#include "game/body/fps_rigid_body_walker.h"
#include "game/body/input_control.h"
#include "game/body/smooth_mouse_look.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "tests/game/body/player_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

class FPSPlayerTest : public testing::PlayerTest {
 protected:
  // A weapon in hand; the rig's weapons come with the weapon inventory.
  WeaponBehavior& Arm(bool canZoom = true, bool unarmed = false) {
    auto* weapon = engine().CreateObject("Weapon").AddComponent<WeaponBehavior>();
    weapon->canZoom = canZoom;
    weapon->unarmed = unarmed;
    // Without this handle the player counts as holding nothing and cannot zoom, which is the "no
    // weapon" case below.
    Player().WeaponBehaviorComponent = weapon->Self<WeaponBehavior>();
    return *weapon;
  }
  Object& Crosshair() { return *Player().crosshairInstance; }
};

TEST_F(FPSPlayerTest, DamageIsTakenUnlessInvulnerableOrDeadAndHealingStopsAtTheMaximum) {
  struct Case {
    float hitPoints;
    bool invulnerable;
    float damage, heal;
    float after;
  } cases[] = {
      {100, false, 30, 0, 70}, {100, true, 30, 0, 100}, {0.5f, false, 30, 0, 0.5f},
      {50, false, 0, 20, 70},  {90, false, 0, 30, 100}, {0.5f, false, 0, 30, 0.5f},
  };
  LoadPlayer();
  Frames(1);
  // The rig is loaded once and each case writes the hit points and the flag anew, so no case leans
  // on the one before. Healing 90 by 30 stops at 100, and at 0.5 neither damage nor healing
  // changes anything.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hitPoints);
    Player().hitPoints = c.hitPoints;
    Player().invulnerable = c.invulnerable;
    if (c.damage > 0) Player().ApplyDamage(c.damage);
    if (c.heal > 0) Player().HealPlayer(c.heal);
    EXPECT_FLOAT_EQ(Player().hitPoints, c.after);
  }
}

TEST_F(FPSPlayerTest, AHitFlashesTheViewRedAndFades) {
  LoadPlayer();
  Frames(1);
  Image& flash = *Find("/FPS Main/ViewEffects/PainFlash")->GetComponent<Image>();
  EXPECT_EQ(flash.color.a, 0);
  Player().ApplyDamage(10);
  Frames(1);
  EXPECT_GT(flash.color.a, 0.3f);
  EXPECT_GT(flash.color.r, 0.5f);
  Seconds(1);
  EXPECT_EQ(flash.color.a, 0);
}

TEST_F(FPSPlayerTest, BelowOneHitPointThePlayerDiesTheViewSinksAndNothingMoves) {
  LoadPlayer();
  Frames(5);
  // Half a point short of 100, so death has to come below one hit point and not only at zero.
  Player().ApplyDamage(99.5f);
  ASSERT_TRUE(Player().IsDead());
  // Taken after the death, so any turn made by the look stick pushed below would show as a
  // difference.
  const Quat view = CameraObject().transform().rotation();
  Input::SetButton("Forward", true);
  VirtualInput::SetAxis("Horizontal1", 1, 1000);
  Seconds(1.5f);
  EXPECT_FALSE(Look().enabled());
  EXPECT_LT(Angle(CameraObject().transform().rotation(), view), 0.01f);
  EXPECT_NEAR(Eyes().z, 0, 0.01f);
  const float camera = Camera::main()->transform().position().y;
  // The eyes began 1.65 above the floor. The view must sink to under 0.5 but stay at least 0.1
  // above the feet, so it does not end up in the ground.
  EXPECT_LT(camera - Feet().y, 0.5f);
  EXPECT_GT(camera - Feet().y, 0.1f);
}

TEST_F(FPSPlayerTest, ZoomFollowsTheZoomButtonOnAWeaponThatCanZoom) {
  struct Case {
    const char* weapon;
    bool armed, canZoom, unarmed;
    bool zoomed;
  } cases[] = {
      {"a rifle", true, true, false, true},
      {"no weapon", false, true, false, false},
      {"a weapon without sights", true, false, false, false},
      {"the empty hands", true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weapon);
    LoadPlayer();
    if (c.armed) Arm(c.canZoom, c.unarmed);
    Frames(1);
    Control().zoomHold = true;
    Frames(1);
    EXPECT_EQ(Player().zoomed, c.zoomed);
    // The crosshair goes away while zoomed and also with empty hands, so the last case hides it
    // without any zoom.
    EXPECT_EQ(Crosshair().activeSelf(), !c.zoomed && !c.unarmed);
    Control().zoomHold = false;
    Frames(1);
    EXPECT_FALSE(Player().zoomed);
  }
}

TEST_F(FPSPlayerTest, TheCrosshairIsACopyWhoseColourCanBeSet) {
  LoadPlayer();
  Frames(1);
  Object* crosshair = Find("Crosshair(Clone)");
  ASSERT_NE(crosshair, nullptr);
  EXPECT_EQ(crosshair, &Crosshair());
  auto images = crosshair->GetComponentsInChildren<Image>();
  // An empty list would let the colour loop below pass without checking anything.
  ASSERT_FALSE(images.empty());
  Player().SetCrosshairColor(Color::Red());
  for (Image* image : images) EXPECT_EQ(image->color, Color::Red());
}

TEST_F(FPSPlayerTest, ItsStartLetsTimeRunBeforeTheGameScreenFreezesTheLevel) {
  Time::SetScale(0.5f);
  // The freezer comes first in the scene; the player's start must still run before it.
  LoadScene({{"objects", json::array({testing::FreezerObject(), {{"template", "FPS Player"}}})}});
  Frames(1);
  // The player's start sets the scale to 1 and the freezer's sets it to 0, so a final 0 shows that
  // the freezer's ran last.
  EXPECT_EQ(Time::Scale(), 0);
  LoadScene({{"objects", json::array({{{"template", "FPS Player"}}})}});
  // Set after the load to a value that is neither 0 nor 1, so the 1 read below must have been
  // written during the frame.
  Time::SetScale(0.5f);
  Frames(1);
  EXPECT_EQ(Time::Scale(), 1);
}

}  // namespace
}  // namespace mm
