/*
 * Steps the player rig through frames and checks how the camera and the held weapon answer: the
 * return speed, the kick, the roll while strafing and the dip on landing. A test loads a scene,
 * presses buttons or calls the component, lets time pass and then reads the main camera's
 * transform or the components' public fields. The frames in between matter, because the view eases
 * towards its goal rather than jumping there.
 */
#include "game/body/camera_kick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/body/fps_player.h"
#include "game/body/fps_rigid_body_walker.h"
#include "game/body/input_control.h"
#include "game/body/ironsights.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "tests/game/body/player_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

class CameraKickTest : public testing::PlayerTest {
 protected:
  Vec3 CameraPosition() { return Camera::main()->transform().position(); }
  // Taken as a signed difference from zero, so a roll of 359 degrees reads as -1 and can be
  // averaged.
  float CameraRoll() { return DeltaAngle(0, Camera::main()->transform().localEulerAngles().z); }
};

TEST_F(CameraKickTest, TheCameraSettlesEightTimesFasterInTheFirstSecond) {
  LoadPlayer();
  Frames(1);
  EXPECT_EQ(Kick().returnSpeed, 32);
  Seconds(0.9f);
  EXPECT_EQ(Kick().returnSpeed, 32);
  Seconds(0.2f);
  EXPECT_EQ(Kick().returnSpeed, 4);
}

TEST_F(CameraKickTest, AFrozenLevelOpensOnThePlayersView) {
  // The eyes stand well away from the origin, so a camera left at the origin would be noticed.
  LoadPlayer({testing::FreezerObject()}, {12, 1.65f, -7});
  Frames(3);
  ASSERT_EQ(Time::Scale(), 0);
  EXPECT_EQ(CameraPosition(), Eyes());
  Time::SetScale(1);
  Input::SetButton("Right", true);
  Seconds(1);
  // Behind by the follow's lag, at the eyes' height.
  EXPECT_NEAR(CameraPosition().x, Eyes().x, 0.4f);
  EXPECT_NEAR(CameraPosition().y, Eyes().y, 0.05f);
}

TEST_F(CameraKickTest, AKickTurnsTheViewWhileItsClipPlaysThenTheViewSettles) {
  LoadPlayer();
  // Past the fast first second, so the view settles at the later return speed of 4.
  Seconds(1.5f);
  auto pitch = [] { return DeltaAngle(0, Camera::main()->transform().localEulerAngles().x); };
  Kick().Kick({1, 0, 0});
  Frames(3);
  EXPECT_GT(pitch(), 2);
  Seconds(0.2f);
  EXPECT_EQ(Kick().CameraPitchAmt, 0);
  Seconds(2);
  EXPECT_LT(std::fabs(pitch()), 0.1f);
}

TEST_F(CameraKickTest, StrafingRollsTheViewMoreWhenRunning) {
  struct Case {
    bool forwardToo, sprint;
    float roll;
  } cases[] = {{false, false, -1}, {true, false, -1}, {true, true, -2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sprint ? "running" : "walking");
    LoadPlayer();
    Input::SetButton("Right", true);
    Input::SetButton("Forward", c.forwardToo);
    Control().sprintHold = c.sprint;
    Seconds(1.5f);
    // On average: the head's sway from foot to foot rolls it as well.
    float roll = 0;
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      // Adding a 120th of each frame's roll makes the sum the mean over the 120 frames, two
      // seconds.
      roll += CameraRoll() / 120;
    }
    EXPECT_NEAR(roll, c.roll, 0.1f);
    Input::SetButton("Right", false);
    Input::SetButton("Forward", false);
  }
}

TEST_F(CameraKickTest, ALandingDipsTheWeaponBrieflyAndHalfAsMuchZoomed) {
  for (bool zoomed : {false, true}) {
    SCOPED_TRACE(zoomed ? "zoomed" : "at the hip");
    LoadPlayer({}, {0, 3.65f, 0});  // two metres up
    if (zoomed) {
      auto* weapon = engine().CreateObject("Weapon").AddComponent<WeaponBehavior>();
      Player().WeaponBehaviorComponent = weapon->Self<WeaponBehavior>();
      Control().zoomHold = true;
    }
    Frames(1);
    while (!Walker().grounded) Frames(1);
    float deepest = 0;
    int dipping = 0;
    for (int i = 0; i < 40; ++i) {
      Frames(1);
      deepest = std::min(deepest, Kick().gunDown);
      if (Kick().gunDown != 0) ++dipping;
      EXPECT_EQ(Sights().jumpAmt, Kick().gunDown);
    }
    EXPECT_EQ(Player().zoomed, zoomed);
    // -20 * 0.175 is -3.5, which gives about -0.036 at the hip and -0.018 zoomed; the tolerance of
    // 0.004 keeps the two apart.
    EXPECT_NEAR(deepest, -20 * 0.175f / (zoomed ? 192 : 96), 0.004f);
    // 0.35 s is 21 frames at 60 a second. The loop's 40 frames outlast that, so the dip must be
    // over when it ends.
    EXPECT_GE(dipping, 18);
    EXPECT_LE(dipping, 22);  // 0.35 s
    EXPECT_EQ(Kick().gunDown, 0);
  }
}

}  // namespace
}  // namespace mm
