#include "game/player/touch_controls.h"

#include <gtest/gtest.h>

#include <string>

#include "game/body/fps_player.h"
#include "game/player/player_weapons.h"
#include "game/state/event_manager.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/player/rig_fixture.h"

namespace mm {
namespace {

using E = EventManager;
constexpr const char* kControls = "/PlayerHUD/PlayerControls/";

class TouchControlsTest : public testing::RigTest {
 protected:
  // The control's own state, whatever the PlayerControls around it.
  bool Shown(const std::string& control) { return At(control).activeSelf(); }
  Object& At(const std::string& control) { return *engine().FindByPath(kControls + control).at(0); }
  void Use(InputDevice device) {
    Input::UseDevice(device);
    Frames(1);
  }
};

// The sticks and buttons are for fingers: a touch brings them, keys, mouse or a pad take them away, and
// the next touch brings them back. Health and ammunition stay whatever the device.
TEST_F(TouchControlsTest, TheControlsFollowTheDeviceUsedLast) {
  LoadRig(GunType::Pistol, 0);
  struct Case {
    InputDevice device;
    bool shown;
  } cases[] = {{InputDevice::Touch, true}, {InputDevice::KeyboardMouse, false}, {InputDevice::Touch, true},
               {InputDevice::Pad, false},  {InputDevice::Touch, true},          {InputDevice::KeyboardMouse, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.device));
    Use(c.device);
    for (const char* control : {"TouchSticks", "Fire", "Zoom", "Jump", "Run"})
      EXPECT_EQ(Shown(control), c.shown) << control;
    EXPECT_TRUE(Shown("Health"));
    EXPECT_TRUE(Shown("Ammo"));
  }
}

// A stick or button hidden under a finger lets go: nothing stays held when the mouse takes over.
TEST_F(TouchControlsTest, HiddenUnderAFingerTheFireButtonLetsGo) {
  LoadRig(GunType::Pistol, 0);
  const Vec2 fire = RectTransform::PixelRectOf(At("Fire"))->center();
  PointerEvents::Down(fire, 3);
  Frames(1);
  ASSERT_TRUE(Control().fireHold);
  Use(InputDevice::KeyboardMouse);
  Frames(1);
  EXPECT_FALSE(Control().fireHold);
  PointerEvents::Up(fire, 3);
}

// The gun-change button shows only when there is a second weapon to change to, and works then.
TEST_F(TouchControlsTest, TheGunChangeButtonShowsWithASecondWeaponOnly) {
  LoadRig(GunType::Rifle, 1);
  PastTheQuietStart();
  EXPECT_FALSE(Shown("GunChange")) << "one weapon";
  WeaponNamed("AK47").haveWeapon = true;
  Frames(1);
  ASSERT_TRUE(Shown("GunChange")) << "two weapons";
  Use(InputDevice::KeyboardMouse);
  EXPECT_FALSE(Shown("GunChange")) << "two weapons but no fingers";
  Use(InputDevice::Touch);
  const Vec2 change = RectTransform::PixelRectOf(At("GunChange"))->center();
  PointerEvents::Down(change, 2);
  Frames(1);
  PointerEvents::Up(change, 2);
  Seconds(1);
  EXPECT_EQ(InHand(), "AK47");
  WeaponNamed("M4").haveWeapon = false;
  Frames(1);
  EXPECT_FALSE(Shown("GunChange")) << "down to one weapon again";
}

// The zoom slider is there while a scoped weapon is zoomed and fingers play, and goes with the zoom.
TEST_F(TouchControlsTest, TheZoomSliderShowsOnlyWhileAScopeIsZoomed) {
  struct Case {
    GunType type;
    InputDevice device;
    const char* what;
  } cases[] = {{GunType::Sniper, InputDevice::Touch, "a sniper by touch"},
               {GunType::Sniper, InputDevice::KeyboardMouse, "a sniper by mouse"},
               {GunType::Rifle, InputDevice::Touch, "a sighted rifle by touch"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetProcessState();
    LoadRig(c.type, 0);
    Use(c.device);
    EXPECT_FALSE(Shown("ZoomSlider")) << "before the zoom";
    E::ZoomPressed.Raise();
    Seconds(0.3f);
    ASSERT_TRUE(Player().zoomed);
    EXPECT_EQ(Shown("ZoomSlider"), c.type == GunType::Sniper && c.device == InputDevice::Touch) << "zoomed";
    for (int zoom = 0; zoom < 2; ++zoom) {
      E::ZoomReleased.Raise();
      Seconds(0.3f);
      EXPECT_FALSE(Shown("ZoomSlider")) << "after zoom " << zoom + 1;
      E::ZoomPressed.Raise();
      Seconds(0.3f);
    }
  }
}

}  // namespace
}  // namespace mm
