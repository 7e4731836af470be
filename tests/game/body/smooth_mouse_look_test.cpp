#include "game/body/smooth_mouse_look.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/body/fps_player.h"
#include "game/body/input_control.h"
#include "game/body/ironsights.h"
#include "game/weapons/weapon_behavior.h"
#include "game/state/constants.h"
#include "game/state/settings.h"
#include "platform/engine/time.h"
#include "platform/input/cursor.h"
#include "platform/input/virtual_input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/slider.h"
#include "tests/game/body/player_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

// The settings dialogue's slider: a quarter to four times the default sensitivity, bound to the look.
json SliderCanvas(float value) {
  json binding = {
      {"target", "/FPS Main/FPS Camera"}, {"component", "SmoothMouseLook"}, {"operation", "ChangeSenstivity"}};
  json slider = {{"type", "Slider"},
                 {"minValue", 0.00175f},
                 {"maxValue", 0.028f},
                 {"value", value},
                 {"onValueChanged", json::array({binding})}};
  return {{"name", "Settings"},
          {"components", json::array({{{"type", "Canvas"}}})},
          {"children", json::array({{{"name", "SensitivitySlider"}, {"components", json::array({slider})}}})}};
}

class LookTest : public testing::PlayerTest {
 protected:
  // The look stick held at `x`, `y`; its smoothed value follows at once.
  static void LookStick(float x, float y) {
    VirtualInput::SetAxis("Horizontal1", x, 1000);
    VirtualInput::SetAxis("Vertical1", y, 1000);
  }
  // The camera's yaw and pitch (up positive), -180..180.
  Vec2 View() {
    Vec3 e = Camera::main()->transform().rotation().EulerAngles();
    return {DeltaAngle(0, e.y), -DeltaAngle(0, e.x)};
  }
  void LoadWithSlider(float sliderValue) {
    LoadPlayer({SliderCanvas(sliderValue)});
    Look().senstivitySlider = Find("/Settings/SensitivitySlider")->GetHandle<Slider>();
  }
  float SliderValue() { return Find("/Settings/SensitivitySlider")->GetComponent<Slider>()->Value(); }
  // Zoomed through sights of `zoomFov` degrees, held until the view has eased there.
  void ZoomTo(float zoomFov) {
    auto* weapon = engine().CreateObject("Weapon").AddComponent<WeaponBehavior>();
    weapon->zoomFOV = zoomFov;
    Player().WeaponBehaviorComponent = weapon->Self<WeaponBehavior>();
    Sights().WeaponBehaviorComponent = weapon->Self<WeaponBehavior>();
    Control().zoomHold = true;
    Seconds(2);
  }
};

TEST_F(LookTest, ClampAngleKeepsTheSignedRemainderAndHoldsAtTheLimits) {
  struct Case {
    float angle, min, max, out;
  } cases[] = {{190, -180, 180, 180}, {-190, -180, 180, -180}, {370, -180, 180, 10},  {-725, -180, 180, -5},
               {90, -85, 85, 85},     {-359, -85, 85, -85},    {719, -360, 360, 359}, {45, -85, 85, 45}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(LookComponent::ClampAngle(c.angle, c.min, c.max), c.out)
        << c.angle << " in " << c.min << ".." << c.max;
}

TEST_F(LookTest, TheDefaultSensitivityTurnsAbout150DegreesASecondAtFullDeflection) {
  LoadPlayer();
  Frames(30);
  LookStick(1, 0);
  Seconds(1);
  EXPECT_NEAR(Look().rotationX, 150, 3);
  EXPECT_NEAR(View().x, 150, 5);
  // A quarter deflection sits inside the dead zone and turns by the raw stick alone: much slower.
  LookStick(0.25f, 0);
  Seconds(1);
  EXPECT_NEAR(Look().rotationX, 150 + 19, 2);
}

TEST_F(LookTest, YawAndPitchStopAtTheirLimitsRecoilIncluded) {
  LoadPlayer();
  LookStick(1, 1);
  Seconds(3);
  EXPECT_FLOAT_EQ(Look().rotationX, 180);
  EXPECT_FLOAT_EQ(Look().rotationY, 85);
  EXPECT_NEAR(View().y, 85, 0.5f);
  Look().recoilY = 10;
  Frames(60);
  EXPECT_FLOAT_EQ(Look().inputY, 85);
  EXPECT_NEAR(View().y, 85, 0.5f);
  LookStick(-1, -1);
  Seconds(3);
  EXPECT_FLOAT_EQ(Look().rotationY + Look().recoilY, -85);
  EXPECT_NEAR(View().y, -85, 0.5f);
}

TEST_F(LookTest, RecoilLiftsTheViewAtOnceStaysAndFoldsIntoTheAimAtTheLimit) {
  LoadPlayer();
  Frames(30);
  Look().recoilY = 3;
  Frames(10);
  EXPECT_NEAR(View().y, 3, 0.1f);
  Seconds(2);
  EXPECT_EQ(Look().recoilY, 3);
  EXPECT_EQ(Look().rotationY, 0);
  EXPECT_NEAR(View().y, 3, 0.01f);
  // Near the limit the aim gives way so that aim and kick stay within it.
  Look().rotationY = 80;
  Look().recoilY = 10;
  Frames(1);
  EXPECT_EQ(Look().rotationY, 75);
  EXPECT_EQ(Look().inputY, 85);
  // A kick beyond the limit less this frame's look becomes aim, where the clamp holds it.
  Look().recoilY = 90;
  Frames(1);
  EXPECT_EQ(Look().recoilY, 0);
  EXPECT_EQ(Look().rotationY, 85);
}

TEST_F(LookTest, WithTimeStoppedTheViewHoldsAndTheCursorIsFree) {
  LoadPlayer();
  Frames(30);
  Cursor::SetLocked(true);
  Cursor::SetVisible(false);
  const Quat before = CameraObject().transform().rotation();
  Time::SetScale(0);
  LookStick(1, 1);
  Frames(30);
  EXPECT_EQ(Look().rotationX, 0);
  EXPECT_EQ(CameraObject().transform().rotation(), before);
  EXPECT_FALSE(Cursor::Locked());
  EXPECT_TRUE(Cursor::Visible());
}

TEST_F(LookTest, TheSensitivityIsStoredFromTheSliderAndCarriedToTheNextLevel) {
  ASSERT_FALSE(Prefs::HasKey(Constants::Sensitivity));
  LoadWithSlider(0.01f);
  Frames(1);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(Constants::Sensitivity), 0.007f);
  EXPECT_FLOAT_EQ(SliderValue(), 0.007f);
  EXPECT_FLOAT_EQ(Look().sensitivity, 0.007f);

  Find("/Settings/SensitivitySlider")->GetComponent<Slider>()->SetValue(0.014f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(Constants::Sensitivity), 0.014f);
  EXPECT_FLOAT_EQ(Look().sensitivity, 0.014f);

  // The next level's slider already shows the stored value: the look takes it all the same.
  LoadWithSlider(0.014f);
  Frames(1);
  EXPECT_FLOAT_EQ(Look().sensitivity, 0.014f);
  EXPECT_FLOAT_EQ(SliderValue(), 0.014f);
  LookStick(1, 0);
  Seconds(1);
  EXPECT_NEAR(Look().rotationX, 180, 0.01f);  // twice as fast: at the limit within the second
}

// Through the sights the look turns as much slower as the view is narrower, so a target stays under the
// same stick travel; the player's zoom sensitivity bends that (2: the square root of the ratio).
TEST_F(LookTest, ThroughTheSightsTheLookTurnsInProportionToTheViewsWidth) {
  struct Case {
    float zoomFov, zoomSensitivity;
  } cases[] = {{8, 1}, {30, 1}, {8, 2}, {8, 0.5f}};
  const float hipRate = 150;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.zoomFov << " degrees at zoom sensitivity " << c.zoomSensitivity);
    Settings::Set(SettingId::ZoomSensitivity, c.zoomSensitivity);
    LoadPlayer();
    ZoomTo(c.zoomFov);
    ASSERT_TRUE(Player().zoomed);
    ASSERT_NEAR(Camera::main()->fieldOfView, c.zoomFov, 0.01f);
    const float width = std::tan(c.zoomFov * 0.5f * kDeg2Rad) / std::tan(30 * kDeg2Rad);
    const float start = Look().rotationX;
    LookStick(1, 0);
    Seconds(0.5f);
    EXPECT_NEAR((Look().rotationX - start) * 2, hipRate * std::pow(width, 1 / c.zoomSensitivity), 3);
    LookStick(0, 0);
  }
}

TEST_F(LookTest, InvertYTurnsTheStickUpIntoALookDown) {
  for (bool inverted : {false, true}) {
    Settings::Set(SettingId::InvertY, inverted);
    LoadPlayer();
    LookStick(0, 1);
    Seconds(0.2f);
    EXPECT_EQ(Look().rotationY > 1, !inverted) << Look().rotationY;
    EXPECT_EQ(Look().rotationY < -1, inverted) << Look().rotationY;
    LookStick(0, 0);
  }
}

TEST_F(LookTest, TheViewIsAsWideAsThePlayerChoseAndFollowsAChangeAtOnce) {
  Settings::Set(SettingId::FieldOfView, 80);
  LoadPlayer();
  Frames(1);
  EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 80);
  Settings::Set(SettingId::FieldOfView, 50);
  Seconds(1);
  EXPECT_NEAR(Camera::main()->fieldOfView, 50, 0.01f);
  // Unzoomed, a wider or narrower view keeps the look's speed.
  LookStick(1, 0);
  Seconds(0.5f);
  EXPECT_NEAR(Look().rotationX, 75, 2);
}

TEST_F(LookTest, AimAssistSlowsTheLookOnlyOverATargetAndOnlyWhenAskedFor) {
  json bottle = testing::SolidBox("Bottle", {0, 1.65f, 6}, {1, 1, 1});
  bottle["tag"] = "Bottle";
  struct Case {
    bool assist, target;
    float share;
  } cases[] = {{false, true, 1}, {true, false, 1}, {true, true, SmoothMouseLook::kAssistedShare}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "assist " << c.assist << ", target " << c.target);
    Settings::Set(SettingId::AimAssist, c.assist);
    LoadPlayer(c.target ? std::vector<json>{bottle} : std::vector<json>{});
    Frames(2);
    EXPECT_FLOAT_EQ(Look().AimScale(), c.share);
  }
}

}  // namespace
}  // namespace mm
