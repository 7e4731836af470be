/*
 * Pointer events at screen positions pass through the UI to a Joystick, which turns the offset
 * from its base's centre into two axis values that VirtualInput hands out by name. The joystick
 * tests read those values, raw or smoothed, and the handle's position; the Rotator tests follow
 * the value one step further, to the object it turns. A pointer id tells fingers apart. The scene
 * has to be loaded before the events, and smoothed values move only when frames run.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/input/joystick.h"
#include "platform/input/rotator.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "tests/platform/ui/ui_test_scene.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using namespace mm::testing;

// Two sticks of 200x200 canvas units, bases centred at (200, 200) and (1000, 200), range 50.
json SticksScene(float smoothing = 3) {
  // Builds one stick. A rect from x = 100 with width 200 has its centre at 200. Both handles have
  // the same name, so each is given by its full path.
  auto stick = [&](const char* name, float x, const char* h, const char* v) {
    return UiObject(name,
                    {RectAt(x, 100, 200, 200), {{"type", "Image"}},
                     {{"type", "Joystick"}, {"horizontalAxisName", h}, {"verticalAxisName", v},
                      {"smoothing", smoothing}, {"handle", std::string("/Canvas/") + name + "/Handle"}}},
                    {UiObject("Handle", {{{"type", "RectTransform"}}})});
  };
  return UiScene({CanvasObject("Canvas", {stick("Move", 100, "Horizontal", "Vertical"),
                                          stick("Look", 900, "Horizontal1", "Vertical1")})});
}

class JoystickTest : public testing::EngineTest {};

TEST_F(JoystickTest, TheDeadCentreGivesZeroAndTheDeflectionGrowsToOneAtTheRange) {
  LoadScene(SticksScene());
  // An axis is the offset divided by the range: a pointer at y = 175 is 25 below the centre, and
  // -25 / 50 gives -0.5.
  struct Case {
    Vec2 pointer;
    float x, y;
  } cases[] = {
      {{200, 200}, 0, 0},       {{225, 200}, 0.5f, 0}, {{250, 200}, 1, 0},   {{150, 200}, -1, 0},
      {{200, 250}, 0, 1},       {{200, 175}, 0, -0.5f},
      {{260, 280}, 0.6f, 0.8f},  // twice the range: the direction holds, the length stays 1
  };
  for (const auto& c : cases) {
    // The press alone sets the axes; no move is needed.
    PointerEvents::Down(c.pointer);
    EXPECT_NEAR(VirtualInput::GetAxisRaw("Horizontal"), c.x, 1e-5f) << c.pointer.x << "," << c.pointer.y;
    EXPECT_NEAR(VirtualInput::GetAxisRaw("Vertical"), c.y, 1e-5f) << c.pointer.x << "," << c.pointer.y;
    // Lets go of the stick, so that the next case starts with a new press.
    PointerEvents::Up(c.pointer);
  }
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 0);
}

TEST_F(JoystickTest, SmoothedValuesFollowTheRawOnesOverTime) {
  LoadScene(SticksScene(2));
  PointerEvents::Down({200, 200});
  PointerEvents::Move({300, 200});  // full right
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 1);
  // No frame has run since the press, so the smoothed value has not begun to move.
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0);
  // A smoothing of 2 per second over 0.25 s gives 0.5.
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.5f);
  Frames(5, 0.25f);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 1);
  PointerEvents::Up({300, 200});
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 0);
  // Release drops the raw value at once, but the smoothed one goes back at the same rate, frame by
  // frame.
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 1);
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.5f);
}

TEST_F(JoystickTest, TwoSticksFeedTheirOwnAxesAtOnceAndTheHandlesFollow) {
  LoadScene(SticksScene());
  // Both fingers press at a centre first, so the values below come from the moves alone.
  PointerEvents::Down({200, 200}, 0);
  PointerEvents::Down({1000, 200}, 1);
  PointerEvents::Move({200, 225}, 0);
  PointerEvents::Move({950, 200}, 1);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Vertical"), 0.5f);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 0);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal1"), -1);
  // The handle moves by the pointer's offset in canvas units: 25 up here, 50 to the left on the
  // other stick.
  EXPECT_EQ(Find("Canvas/Move/Handle")->GetComponent<RectTransform>()->anchoredPosition, (Vec2{0, 25}));
  EXPECT_EQ(Find("Canvas/Look/Handle")->GetComponent<RectTransform>()->anchoredPosition, (Vec2{-50, 0}));
}

TEST_F(JoystickTest, TheFirstFingerOwnsTheStickUntilItLetsGo) {
  LoadScene(SticksScene());
  PointerEvents::Down({250, 200}, 0);  // full right
  // Taken by itself this press would mean full down. Its later move and release must not disturb
  // the first finger either.
  PointerEvents::Down({200, 150}, 1);  // a second finger on the same stick
  PointerEvents::Move({200, 100}, 1);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 1);
  PointerEvents::Up({200, 100}, 1);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 1);
  PointerEvents::Up({250, 200}, 0);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 0);
  PointerEvents::Down({200, 250}, 1);  // free again: any finger may take it
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Vertical"), 1);
}

TEST_F(JoystickTest, TheRangeIsInCanvasUnitsSoTheStickFeelsTheSameOnABiggerScreen) {
  // One canvas unit is now two pixels, so the centre at (200, 200) is found at pixel (400, 400).
  // Measured in pixels, the move below would give 1 and not 0.5.
  Screen::SetSize(2560, 1440);  // twice the reference resolution
  LoadScene(SticksScene());
  PointerEvents::Down({400, 400});   // the base's centre
  PointerEvents::Move({450, 400});   // 50 pixels are 25 canvas units
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 0.5f);
}

TEST_F(JoystickTest, AHiddenStickLetsGo) {
  LoadScene(SticksScene());
  PointerEvents::Down({250, 200});
  // No release follows, so hiding has to clear the axis itself; otherwise it would stay at 1.
  Find("Canvas/Move")->SetActive(false);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 0);
}

TEST_F(JoystickTest, AnAxisNoStickFeedsReadsZeroWithOneWarning) {
  LogCapture log;
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal2"), 0);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal2"), 0);
  // Two reads of the same name, one smoothed and one raw, share a single warning.
  EXPECT_EQ(log.Count("\"Horizontal2\""), 1);
}

class RotatorTest : public testing::EngineTest {
 protected:
  void LoadShop() {
    // At 1000 per second the smoothed axis can cover its whole way in one 1/60 s frame, so the
    // tests need not allow for a slow start.
    json scene = SticksScene(1000);
    // On its side the gun's own up axis differs from the world's, so a turn about the wrong one
    // would show.
    scene["objects"].push_back({{"name", "Gun"}, {"rotation", {0, 0, 90}}});  // lying on its side
    scene["objects"].push_back({{"name", "GunsCam"}, {"components", {{{"type", "Rotator"}, {"target", "/Gun"}}}}});
    LoadScene(scene);
  }
};

TEST_F(RotatorTest, FullDeflectionTurnsTheTargetFifteenDegreesASecondAboutItsOwnUpAxis) {
  LoadShop();
  Object* gun = Find("Gun");
  Vec3 upBefore = gun->transform().up();
  Vec3 forwardBefore = gun->transform().forward();
  PointerEvents::Down({250, 200});  // full right
  Frames(1);                        // the smoothed axis reaches 1
  // Taken after the first frame, so the 60 frames that follow are one second at full deflection:
  // 15 degrees.
  Quat start = gun->transform().rotation();
  Frames(60);
  float turned = Angle(start, gun->transform().rotation());
  EXPECT_NEAR(turned, 15, 0.05f);
  // An unchanged up vector shows that the turn was about that axis; the forward vector must move,
  // by about 0.26 for 15 degrees.
  EXPECT_NEAR((gun->transform().up() - upBefore).Length(), 0, 1e-4f);
  EXPECT_GT((gun->transform().forward() - forwardBefore).Length(), 0.2f);
}

TEST_F(RotatorTest, NoDeflectionOrAFrozenGameLeavesTheTargetStill) {
  LoadShop();
  Quat start = Find("Gun")->transform().rotation();
  Frames(30);
  PointerEvents::Down({250, 200});
  // The stick stays held, so a turn measured in real time would show here.
  Time::SetScale(0);
  Frames(30);
  EXPECT_NEAR(Angle(start, Find("Gun")->transform().rotation()), 0, 1e-4f);
}

TEST_F(RotatorTest, ATargetThatIsGoneIsIgnored) {
  LoadShop();
  engine().Destroy(*Find("Gun"));
  // A deflected stick makes the Rotator want to turn something while its target no longer exists.
  PointerEvents::Down({250, 200});
  Frames(5);
  EXPECT_FALSE(Find("GunsCam")->GetComponent<Rotator>()->target);
}

}  // namespace
}  // namespace mm
