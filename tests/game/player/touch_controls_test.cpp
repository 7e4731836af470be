#include "game/player/touch_controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/body/fps_player.h"
#include "game/player/player_weapons.h"
#include "game/player/touch_layout.h"
#include "game/state/event_manager.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/joystick.h"
#include "platform/input/virtual_input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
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

// On a desktop the sticks are hidden from the level's start, yet the player reads their axes every frame:
// hidden sticks feed them at rest, with no warning of a missing stick.
TEST_F(TouchControlsTest, SticksHiddenFromTheStartStillFeedTheirAxes) {
  std::vector<std::string> warnings;
  int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  Input::UseDevice(InputDevice::KeyboardMouse);
  LoadPlayer({{{"template", "Weapons"}}, {{"template", "PlayerHUD"}}});
  Frames(1);  // behind the objective: the controls come with OK
  engine().FindByPath("/PlayerHUD/PlayerControls").at(0)->SetActive(true);
  Frames(3);
  Log::RemoveSink(sink);
  EXPECT_FALSE(Shown("TouchSticks"));
  EXPECT_EQ(warnings, std::vector<std::string>{});
  EXPECT_TRUE(VirtualInput::Has("Horizontal1"));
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
// A colour laid at its alpha over an opaque one.
Color Over(Color c, Color under) {
  auto mix = [&](float v, float u) { return v * c.a + u * (1 - c.a); };
  return {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b)};
}

// sRGB relative luminance of an opaque colour.
float Luminance(Color c) {
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The slider's marks sit over the dark scope as well as the bright sky: each stands on a plate of its own
// that it contrasts with whatever lies behind the plate.
TEST_F(TouchControlsTest, TheZoomMarksReadOverDarkAndLightAlike) {
  LoadRig(GunType::Sniper, 0);
  struct Case {
    const char* plate;
    std::vector<const char*> marks;
  } cases[] = {{"ZoomSlider/Less", {"Bar"}}, {"ZoomSlider/More", {"Bar", "Upright"}}, {"ZoomSlider/Caption", {"Label"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plate);
    const Image* plate = At(c.plate).GetComponent<Image>();
    ASSERT_NE(plate, nullptr) << "no plate under the mark";
    for (const char* mark : c.marks) {
      const Graphic* drawn = At(std::string(c.plate) + "/" + mark).GetComponent<Graphic>();
      ASSERT_NE(drawn, nullptr) << mark;
      for (Color behind : {Color::Black(), Color::White()}) {
        const Color plateSeen = Over(plate->color, behind);
        EXPECT_GE(Contrast(Over(drawn->color, plateSeen), plateSeen), 7.0f) << mark << " over " << behind.r;
      }
    }
  }
}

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

// The player's layout is what play places, from the level's start, at once when it changes over a paused
// level, and again on a screen of another shape: the controls keep to their corners, inside the safe area
// and clear of each other, the sticks' knobs and reach grow with them, the opacity is on every picture.
TEST_F(TouchControlsTest, TheStoredLayoutIsWherePlayPutsTheControls) {
  using L = TouchLayout;
  const Vec2 units{1280, 720};
  L layout = L::Shipped(units);
  layout.MoveToward(*L::IndexOf("Fire"), {400 / units.x, 420 / units.y}, units);
  layout.ResizeToward(*L::IndexOf("LookStick"), 1.25f, units);
  layout.opacity = 0.5f;
  ASSERT_EQ(layout.placed[*L::IndexOf("Fire")].centre, Vec2(400 / units.x, 420 / units.y)) << "free room";
  ASSERT_GT(layout.placed[*L::IndexOf("LookStick")].scale, 1.1f);
  layout.Store(units);
  const float lookScale = L::Load(units).placed[*L::IndexOf("LookStick")].scale;  // as stored
  LoadRig(GunType::Pistol, 0);
  auto rect = [&](const std::string& control) { return *RectTransform::PixelRectOf(At(control)); };
  EXPECT_NEAR(rect("Fire").center().x, 400, 0.01f);
  EXPECT_NEAR(rect("Fire").center().y, 420, 0.01f);
  EXPECT_EQ(rect("Fire").size(), Vec2(136, 136));
  EXPECT_NEAR(rect("TouchSticks/LookStick").width, 230 * lookScale, 0.01f);
  EXPECT_NEAR(rect("TouchSticks/LookStick/Knob").width, 96 * lookScale, 0.01f);
  EXPECT_NEAR(At("TouchSticks/LookStick").GetComponent<Joystick>()->movementRange, 70 * lookScale, 0.01f);
  EXPECT_FLOAT_EQ(At("Fire").GetComponent<Image>()->color.a, 0.5f);
  EXPECT_FLOAT_EQ(At("TouchSticks/LookStick").GetComponent<Image>()->color.a, 0x38 / 255.0f * 0.5f);

  // Changed while the level runs (the settings over the pause): placed by the next frame.
  layout.MoveToward(*L::IndexOf("Fire"), {420 / units.x, 420 / units.y}, units);
  layout.Store(units);
  Frames(1);
  EXPECT_NEAR(rect("Fire").center().x, 420, 0.01f);

  // A 19.5:9 phone with a notch on the left: Fire keeps 420 units from the left edge of the safe area.
  Screen::SetSize(2340, 1080);
  Screen::SetSafeInsets({90, 0, 0, 0});
  Frames(1);
  const ScreenRect safe = Screen::SafeRect();
  const float scale = 1080.0f / 720;
  EXPECT_NEAR(rect("Fire").center().x, safe.x + 420 * scale, 0.01f);
  EXPECT_NEAR(rect("TouchSticks/LookStick").center().x, safe.x + safe.width - 190 * scale, 0.01f);
  const char* controls[] = {
      "TouchSticks/MoveStick", "TouchSticks/LookStick", "Fire", "Zoom", "Jump", "Run", "GunChange"};
  for (const char* a : controls) {
    const ScreenRect r = rect(a);
    EXPECT_TRUE(r.x >= safe.x && r.max().x <= safe.max().x + 0.01f && r.y >= safe.y &&
                r.max().y <= safe.max().y + 0.01f)
        << a;
    for (const char* b : controls) {
      const ScreenRect o = rect(b);
      const bool overlap =
          r.x < o.max().x - 0.01f && o.x < r.max().x - 0.01f && r.y < o.max().y - 0.01f && o.y < r.max().y - 0.01f;
      EXPECT_TRUE(a == b || !overlap) << a << " over " << b;
    }
  }
  Screen::SetSafeInsets({});
  Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace mm
