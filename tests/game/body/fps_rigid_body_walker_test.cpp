#include "game/body/fps_rigid_body_walker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/body/input_control.h"
#include "game/body/smooth_mouse_look.h"
#include "platform/input/input.h"
#include "tests/game/body/player_fixture.h"

namespace mm {
namespace {

using nlohmann::json;
using testing::SolidBox;

// A ramp rising along +Z from the floor at z = 2, `degrees` steep.
json Ramp(float degrees) {
  const float a = degrees * kDeg2Rad, length = 30, thickness = 0.2f;
  const Vec3 along{0, std::sin(a), std::cos(a)}, up{0, std::cos(a), -std::sin(a)};
  const Vec3 centre = Vec3{0, 0, 2} + along * (length / 2) - up * (thickness / 2);
  return SolidBox("Ramp", centre, {4, thickness, length}, {-degrees, 0, 0});
}

class WalkerTest : public testing::PlayerTest {
 protected:
  float HorizontalSpeed() { return std::hypot(Walker().velocity.x, Walker().velocity.z); }
  // Highest the feet got within `seconds`.
  float Peak(float seconds) {
    float peak = Feet().y;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      peak = std::fmax(peak, Feet().y);
    }
    return peak;
  }
};

TEST_F(WalkerTest, WalksRunsOnlyForwardAndGoesWhereTheViewFaces) {
  struct Case {
    const char* button;
    bool sprint;
    float yaw;
    float speed;
    bool running;
    Vec3 heading;
  } cases[] = {
      {"Forward", false, 0, 4, false, {0, 0, 1}},  {"Forward", true, 0, 7, true, {0, 0, 1}},
      {"Back", true, 0, 4, false, {0, 0, -1}},  // no running backwards
      {"Forward", false, 90, 4, false, {1, 0, 0}}, {"Right", false, 0, 4, false, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.sprint ? " running" : "") + " yaw " + std::to_string(c.yaw));
    LoadPlayer({}, {0, 1.65f, 0}, c.yaw);
    Frames(2);
    Input::SetButton(c.button, true);
    Control().sprintHold = c.sprint;
    Seconds(1.5f);
    EXPECT_NEAR(HorizontalSpeed(), c.speed, 0.05f);
    EXPECT_EQ(Walker().sprintActive, c.running);
    const Vec3 dir = Vec3{Walker().velocity.x, 0, Walker().velocity.z}.Normalized();
    EXPECT_GT(Dot(dir, c.heading), 0.999f);
    EXPECT_TRUE(Walker().grounded);
    EXPECT_NEAR(Feet().y, 0, 0.02f);
    Input::SetButton(c.button, false);
  }
}

TEST_F(WalkerTest, AWallStopsThePlayerWhoThenSlidesAlongIt) {
  // Face at z = 3; the player walks into it head on, then at 30 degrees.
  LoadPlayer({SolidBox("Wall", {0, 1.5f, 3.5f}, {40, 3, 1})});
  Input::SetButton("Forward", true);
  Seconds(2);
  EXPECT_LT(Eyes().z, 3.0f - 0.3f);
  EXPECT_GT(Eyes().z, 3.0f - 0.45f);
  EXPECT_LT(HorizontalSpeed(), 0.1f);
  const float x = Eyes().x;
  Look().rotationX = 30;
  Seconds(1);
  EXPECT_GT(Eyes().x - x, 1.5f);  // along the wall at about 4 sin 30 m/s
  EXPECT_LT(Eyes().z, 3.0f - 0.3f);
}

TEST_F(WalkerTest, ClimbsStepsAndSlopesAPlayerWouldAndNoSteeper) {
  struct Case {
    const char* what;
    json obstacle;
    float endAbove;  // the feet end at least this high
    float endBelow;  // and at most this high
  } cases[] = {
      {"a 0.3 m step", SolidBox("Step", {0, 0.15f, 17}, {4, 0.3f, 30}), 0.28f, 0.32f},
      {"a 0.6 m block", SolidBox("Block", {0, 0.3f, 17}, {4, 0.6f, 30}), -0.02f, 0.02f},
      {"a 40 degree slope", Ramp(40), 1.5f, 7},
      {"a 60 degree slope", Ramp(60), -0.02f, 0.6f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoadPlayer({c.obstacle});
    Input::SetButton("Forward", true);
    Seconds(2.5f);
    EXPECT_GE(Feet().y, c.endAbove);
    EXPECT_LE(Feet().y, c.endBelow);
    Input::SetButton("Forward", false);
  }
}

TEST_F(WalkerTest, JumpsOncePerPressOnlyFromTheGround) {
  LoadPlayer();
  Frames(5);
  Control().jumpPress = true;
  const float peak = Peak(0.3f);
  EXPECT_TRUE(Walker().jumping);
  EXPECT_FALSE(Walker().grounded);
  EXPECT_GT(Peak(0.4f), 0.9f);
  EXPECT_LT(std::fmax(peak, Peak(0)), 1.1f);
  Seconds(1);  // landed, the button still held: no second jump
  EXPECT_TRUE(Walker().grounded);
  EXPECT_FALSE(Walker().jumping);
  EXPECT_LT(Peak(1), 0.02f);

  Control().jumpPress = false;
  Frames(2);
  Control().jumpPress = true;
  Seconds(0.3f);
  ASSERT_TRUE(Walker().jumping);
  // A fresh press at the top of the jump does not jump again.
  Control().jumpPress = false;
  Frames(2);
  Control().jumpPress = true;
  EXPECT_LT(Peak(1.5f), 1.1f);
}

TEST_F(WalkerTest, AFallIsMeasuredUntilTheLanding) {
  // A 3 m high platform ending at z = 1; the player walks off its edge.
  LoadPlayer({SolidBox("Platform", {0, 1.5f, -4}, {4, 3, 10})}, {0, 4.65f, -2});
  Frames(5);
  ASSERT_NEAR(Feet().y, 3, 0.02f);
  Input::SetButton("Forward", true);
  float deepest = 0;
  for (int i = 0; i < 150 && (deepest == 0 || !Walker().grounded); ++i) {
    Frames(1);
    deepest = std::fmax(deepest, Walker().fallingDistance);
    if (!Walker().grounded) {
      EXPECT_FALSE(Walker().jumping);
    }
  }
  EXPECT_GT(deepest, 2.5f);
  EXPECT_TRUE(Walker().grounded);
  EXPECT_EQ(Walker().fallingDistance, 0);
  Seconds(0.3f);
  EXPECT_NEAR(Feet().y, 0, 0.02f);
}

}  // namespace
}  // namespace mm
