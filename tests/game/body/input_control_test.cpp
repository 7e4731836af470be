/*
 * Feeds stick axes, buttons, mouse motion and pad directions to an input component and checks the
 * movement, look and press values it derives from them. The scene holds one object with the input
 * component and the player beside it, without the rest of the rig. Input set by a test shows up in
 * the fields only after the next frame, so each change is followed by at least one frame before
 * anything is read.
 */
#include "game/body/input_control.h"

#include <gtest/gtest.h>

#include "game/body/fps_player.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

class InputControlTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadScene({{"objects",
                json::array({{{"name", "Player"},
                              {"components", json::array({{{"type", "InputControl"}}, {{"type", "FPSPlayer"}}})}}})}});
    // Centres all four axes and runs a frame, so every test starts from rest.
    for (const char* axis : {"Horizontal", "Vertical", "Horizontal1", "Vertical1"}) Stick(axis, 0);
    Frames(1);
  }
  InputControl& Control() { return *Find("Player")->GetComponent<InputControl>(); }
  // A stick axis that its smoothed value follows at once.
  static void Stick(const std::string& axis, float value) { VirtualInput::SetAxis(axis, value, 1000); }
};

TEST_F(InputControlTest, TheDeadZoneCutsShortDeflectionsAndStretchesTheRest) {
  struct Case {
    // Lengths up to 0.25 give zero and the rest is stretched to fill 0 to 1: (0.625 - 0.25) / 0.75
    // is 0.5, and full deflection stays 1.
    float length, after;
  } cases[] = {{0.2f, 0}, {0.25f, 0}, {0.625f, 0.5f}, {1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    // Diagonally, so the length counts and not each axis on its own.
    Stick("Horizontal", c.length * 0.6f);
    // 0.6 and 0.8 are the sides of a right triangle with hypotenuse 1, so the stick's length is
    // exactly c.length. The ratio 0.75 checked below shows that the direction survives the
    // shaping.
    Stick("Vertical", c.length * 0.8f);
    Stick("Horizontal1", -c.length);
    Frames(1);
    EXPECT_NEAR(Control().moveInput.Length(), c.after, 1e-5f);
    EXPECT_NEAR(Control().lookInput.Length(), c.after, 1e-5f);
    if (c.after > 0) {
      EXPECT_NEAR(Control().moveInput.x / Control().moveInput.y, 0.75f, 1e-4f);
      EXPECT_LT(Control().lookInput.x, 0);
    }
  }
}

TEST_F(InputControlTest, DirectionButtonsCancelEachOtherAndAddToTheStick) {
  Input::SetButton("Left", true);
  Input::SetButton("Right", true);
  Input::SetButton("Forward", true);
  Stick("Vertical", 1);
  Frames(1);
  EXPECT_EQ(Control().moveXButton, 0);
  EXPECT_EQ(Control().moveX, 0);
  EXPECT_EQ(Control().moveYButton, 1);
  // The button's 1 and the stick's 1 are summed without a limit.
  EXPECT_FLOAT_EQ(Control().moveY, 2);
  Input::SetButton("Right", false);
  Input::SetButton("Forward", false);
  Input::SetButton("Back", true);
  Stick("Vertical", 0);
  Frames(1);
  EXPECT_EQ(Control().moveX, -1);
  EXPECT_EQ(Control().moveY, -1);
}

TEST_F(InputControlTest, TheLookAddsTheRawStickToItsAcceleratedSquare) {
  Stick("Horizontal1", 0.625f);
  Frames(30);  // the smoothed frame time settles at 1/60 s
  EXPECT_FLOAT_EQ(Control().lookInput.x, 0.5f);
  EXPECT_NEAR(Control().AccelerateInput(0.5f), 0.25f, 1e-5f);
  // The raw stick gives 0.625. The dead zone turns that into 0.5, whose square adds 0.25, which
  // makes 0.875.
  EXPECT_NEAR(Control().lookX, 0.875f, 1e-5f);
  EXPECT_EQ(Control().lookY, 0);
}

// The mouse's motion is added as it is: no dead zone, no square, no limit.
TEST_F(InputControlTest, TheMouseAddsItsMotionUnshaped) {
  Stick("Horizontal1", 0.625f);
  Frames(30);
  const float stick = Control().lookX;
  // The vertical motion of -0.1 is shorter than the stick's dead zone of 0.25, yet it must arrive
  // whole.
  Input::AddLookMotion({12, -0.1f});
  Frames(1);
  EXPECT_NEAR(Control().lookX, stick + 12, 1e-4f);
  EXPECT_NEAR(Control().lookY, -0.1f, 1e-6f);
}

TEST_F(InputControlTest, APadDirectionIsPressedInTheFirstFrameOfItsHoldOnly) {
  auto pad = [&](float x, float y) {
    Input::SetAxis("Xbox Dpad X", x);
    Input::SetAxis("Xbox Dpad Y", y);
    Frames(1);
  };
  InputControl& c = Control();
  std::vector<bool> right;
  for (float x : {1.0f, 1.0f, 1.0f, 0.0f, 1.0f}) {
    pad(x, 0);
    right.push_back(c.xboxDpadRightPress);
  }
  EXPECT_EQ(right, (std::vector<bool>{true, false, false, false, true}));
  EXPECT_TRUE(c.xboxDpadRightHold);
  // Straight over to the left: left is pressed, right's press is left as it was.
  pad(-1, 0);
  EXPECT_TRUE(c.xboxDpadLeftPress);
  EXPECT_TRUE(c.xboxDpadLeftHold);
  EXPECT_FALSE(c.xboxDpadRightHold);
  EXPECT_FALSE(c.xbdpRstate);
  // Left is now in its second frame, so its press ends while the hold goes on; up is new and is
  // pressed. The two axes are tracked apart.
  pad(-1, 1);
  EXPECT_FALSE(c.xboxDpadLeftPress);
  EXPECT_TRUE(c.xboxDpadUpPress);
  pad(0, -1);
  // Centring the horizontal axis clears the hold, the press and the remembered state together, so
  // a later push to the left can count as a new press.
  EXPECT_FALSE(c.xboxDpadLeftHold || c.xboxDpadLeftPress || c.xbdpLstate);
  EXPECT_TRUE(c.xboxDpadDownPress);
  EXPECT_FALSE(c.xboxDpadUpHold);
}

TEST_F(InputControlTest, WhileThePlayerRestartsOnlyFireIsLetGo) {
  Stick("Vertical", 1);
  Frames(1);
  Control().fireHold = true;
  Control().zoomHold = true;
  Find("Player")->GetComponent<FPSPlayer>()->restarting = true;
  // The stick is let go while restarting, yet moveY keeps the 1 from the frame before: the axes
  // are not read again, and the values stay as they were.
  Stick("Vertical", 0);
  Frames(1);
  EXPECT_FALSE(Control().fireHold);
  EXPECT_TRUE(Control().zoomHold);
  EXPECT_EQ(Control().moveY, 1);
}

}  // namespace
}  // namespace mm
