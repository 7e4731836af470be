/*
 * Checks sliders, toggles, hold buttons and buttons from a loaded scene to the operations they
 * call. LoadControl builds a scene with a HudController at /Hud and one control under a canvas;
 * PointerEvents or direct setters then work the control, and the operations it triggers add their
 * names to gCalls. Comparing gCalls shows which operations ran, how often and in what order.
 * Frames matters for presses, because a tap that begins and ends between two frames is let go only
 * later.
 */
#include <gtest/gtest.h>

#include "platform/ui/pointer_events.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/platform/ui/ui_test_scene.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using namespace mm::testing;

// Global because the scene loader creates the HudController, which leaves the test no object of
// its own to collect into. SetUp empties it, so calls made while a scene loads are counted too.
std::vector<std::string> gCalls;

struct HudController : Component {
  void FirePressed() { gCalls.push_back("FirePressed"); }
  void FireReleased() { gCalls.push_back("FireReleased"); }
  void ZoomValueChange() { gCalls.push_back("ZoomValueChange"); }
  void OnAdmobToggle() { gCalls.push_back("OnAdmobToggle"); }
};
// Scene data names operations by these strings, so they have to match what the tests pass to Call.
MM_REGISTER(HudController) {
  type.Op("FirePressed", &HudController::FirePressed);
  type.Op("FireReleased", &HudController::FireReleased);
  type.Op("ZoomValueChange", &HudController::ZoomValueChange);
  type.Op("OnAdmobToggle", &HudController::OnAdmobToggle);
}

// One entry of an event list in scene data: the object's path, the component on it and the
// registered operation to run.
json Call(const char* op) { return {{"target", "/Hud"}, {"component", "HudController"}, {"operation", op}}; }

class ControlsTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gCalls.clear();
  }
  // Loads a scene whose only control covers x from 100 to 300 and y from 0 to 20, so the point
  // (150, 10) used by the tests is a quarter of the way along it.
  void LoadControl(json control) {
    LoadScene(UiScene({UiObject("Hud", {{{"type", "HudController"}}}),
                       CanvasObject("Canvas", {UiObject("Control", {RectAt(100, 0, 200, 20), {{"type", "Image"}},
                                                                    std::move(control)})})}));
  }
  // Looked up anew on each call, as a test may load another scene. The loaded control must have
  // this component, because the result is dereferenced unchecked.
  Slider& slider() { return *Find("Canvas/Control")->GetComponent<Slider>(); }
  Toggle& toggle() { return *Find("Canvas/Control")->GetComponent<Toggle>(); }
};

TEST_F(ControlsTest, SliderValuesStayInRangeAndWholeNumbersRound) {
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  } cases[] = {
      {0, 100, false, 150, 100}, {0, 100, false, -5, 0},   {0, 100, false, 42.5f, 42.5f},
      {0, 10, true, 3.4f, 3},    {0, 10, true, 3.6f, 4},   {0, 10, true, 12.7f, 10},
      {20, 60, false, 0, 20},
  };
  LoadControl({{"type", "Slider"}});
  // One slider serves all the rows. The limits are plain fields here, so it is SetValue that has
  // to fit the number to them.
  for (const auto& c : cases) {
    slider().minValue = c.min;
    slider().maxValue = c.max;
    slider().wholeNumbers = c.whole;
    slider().SetValue(c.set);
    EXPECT_FLOAT_EQ(slider().Value(), c.expected) << "set " << c.set << " in " << c.min << ".." << c.max;
  }
}

TEST_F(ControlsTest, SliderNotifiesOnlyWhenItsValueMoves) {
  // The same changes are heard in two ways, by the scene's operation and by a listener added in
  // code. The value of 100 set on load is not announced, or gCalls would hold more than three.
  LoadControl({{"type", "Slider"}, {"maxValue", 100}, {"value", 100}, {"onValueChanged", {Call("ZoomValueChange")}}});
  std::vector<float> heard;
  slider().AddListener([&](float v) { heard.push_back(v); });
  slider().SetValue(100);   // unchanged
  slider().SetValue(250);   // clamps to the same 100
  slider().SetValue(-10);   // to 0
  slider().SetValue(-20);   // still 0
  slider().SetMaxValue(50);  // 0 stays in range
  slider().SetValue(40);
  slider().SetMaxValue(30);  // a lower maximum pulls the value down
  EXPECT_EQ(heard, (std::vector<float>{0, 40, 30}));
  EXPECT_EQ(gCalls.size(), 3u);
}

TEST_F(ControlsTest, SceneValuesOutOfRangeAreFittedOnLoad) {
  LoadControl({{"type", "Slider"}, {"minValue", 10}, {"maxValue", 20}, {"value", 99}});
  // Reads the field itself, so the value stored on load has to be fitted, not just the one
  // returned by Value().
  EXPECT_FLOAT_EQ(slider().value, 20);
}

TEST_F(ControlsTest, DraggingMovesTheSliderAlongItsRectangle) {
  LoadControl({{"type", "Slider"}, {"minValue", 20}, {"maxValue", 60}});
  // A quarter of the span from 20 to 60 is 10, hence 30.
  PointerEvents::Down({150, 10});  // a quarter of the way along 100..300
  EXPECT_FLOAT_EQ(slider().Value(), 30);
  PointerEvents::Move({1000, 10});  // far past the end
  EXPECT_FLOAT_EQ(slider().Value(), 60);
  EXPECT_FLOAT_EQ(slider().NormalizedValue(), 1);
  PointerEvents::Up({1000, 10});
  slider().interactable = false;
  // The left end would mean 20, so a value still at 60 shows that a slider that is not
  // interactable ignores the press.
  PointerEvents::Down({100, 10});
  EXPECT_FLOAT_EQ(slider().Value(), 60);
}

// A zoom slider of fields of view puts more zoom (the smaller field) to the right, where its "+" is.
TEST_F(ControlsTest, AReversedSliderHasItsMaximumAtTheLeft) {
  LoadControl({{"type", "Slider"}, {"minValue", 20}, {"maxValue", 60}, {"reversed", true}});
  // Counted down from the maximum: 60 - 0.25 * 40 = 50. Position() stays the place on the screen
  // from the left, so it rises while the value falls.
  PointerEvents::Down({150, 10});  // a quarter of the way along 100..300
  EXPECT_FLOAT_EQ(slider().Value(), 50);
  EXPECT_FLOAT_EQ(slider().Position(), 0.25f);
  PointerEvents::Move({1000, 10});
  EXPECT_FLOAT_EQ(slider().Value(), 20);
  EXPECT_FLOAT_EQ(slider().Position(), 1);
  PointerEvents::Up({1000, 10});
}

TEST_F(ControlsTest, AToggleFlipsOnClickShowsItsCheckmarkAndNotifies) {
  LoadScene(UiScene({UiObject("Hud", {{{"type", "HudController"}}}),
                     CanvasObject("Canvas", {UiObject("Control",
                                                      {RectAt(100, 0, 200, 20), {{"type", "Image"}},
                                                       {{"type", "Toggle"}, {"isOn", true},
                                                        {"checkmark", "/Canvas/Control/Check"},
                                                        {"onValueChanged", {Call("OnAdmobToggle")}}}},
                                                      {{{"name", "Check"}, {"active", false}}})})}));
  // at(0) throws when the path finds nothing, so a missing checkmark fails the test here.
  Object* check = engine().FindByPath("/Canvas/Control/Check").at(0);
  EXPECT_TRUE(check->activeSelf());  // the scene had it hidden; the toggle shows it for isOn
  std::vector<bool> heard;
  toggle().AddListener([&](bool on) { heard.push_back(on); });
  PointerEvents::Click({150, 10});
  EXPECT_FALSE(toggle().isOn);
  EXPECT_FALSE(check->activeSelf());
  // The toggle is already off after the first click, so only the two clicks may appear in the
  // lists below.
  toggle().SetIsOn(false);  // no change, no notice
  PointerEvents::Click({150, 10});
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  // Two calls for two clicks: showing the checkmark for isOn on load was not announced.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"OnAdmobToggle", "OnAdmobToggle"}));
}

// Hidden under the finger (the mouse took over), a hold button lets go at once, not when the finger lifts.
TEST_F(ControlsTest, AHoldButtonPressesOnDownAndLetsGoOnceOnUpOrWhenHidden) {
  LoadControl({{"type", "PointerTrigger"},
               {"onPointerDown", {Call("FirePressed")}},
               {"onPointerUp", {Call("FireReleased")}}});
  PointerEvents::Down({150, 10});
  // A frame passes while the button is held, so this is a real hold and the release comes at once
  // with Up; a press without a frame would be held on.
  Frames(1);
  PointerEvents::Up({150, 10});
  EXPECT_EQ(gCalls, (std::vector<std::string>{"FirePressed", "FireReleased"}));
  gCalls.clear();
  PointerEvents::Down({150, 10});
  Frames(1);
  Find("Canvas/Control")->SetActive(false);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"FirePressed", "FireReleased"})) << "let go when hidden";
  PointerEvents::Up({150, 10});
  EXPECT_EQ(gCalls, (std::vector<std::string>{"FirePressed", "FireReleased"})) << "and only once";
}

TEST_F(ControlsTest, ASecondDownWithoutAnUpReleasesTheFirstPress) {
  LoadControl({{"type", "PointerTrigger"},
               {"onPointerDown", {Call("FirePressed")}},
               {"onPointerUp", {Call("FireReleased")}}});
  PointerEvents::Down({150, 10});
  Frames(1);
  // This point lies outside the control, so it adds no press of its own and only ends the old one.
  PointerEvents::Down({900, 500});  // the release of the first touch was lost
  EXPECT_EQ(gCalls, (std::vector<std::string>{"FirePressed", "FireReleased"}));
}

TEST_F(ControlsTest, ATapBetweenTwoFramesHoldsForOneWholeFrameAndAButtonClicksOnce) {
  LoadControl({{"type", "PointerTrigger"},
               {"onPointerDown", {Call("FirePressed")}},
               {"onPointerUp", {Call("FireReleased")}},
               {"onPointerClick", {Call("ZoomValueChange")}}});
  // Down and up both arrive before a frame has run. The press is heard at once, but the release
  // and then the click wait until a whole frame has seen the button held, so code that looks once
  // a frame does not miss it.
  PointerEvents::Click({150, 10});
  Frames(1);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"FirePressed"})) << "held through the frame after the tap";
  Frames(1);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"FirePressed", "FireReleased", "ZoomValueChange"}));

  gCalls.clear();
  PointerEvents::Click({150, 10});
  // No frame will come for a hidden control, so the waiting release and click are both delivered
  // now, in their usual order.
  Find("Canvas/Control")->SetActive(false);  // hidden before any frame: let go at once
  EXPECT_EQ(gCalls, (std::vector<std::string>{"FirePressed", "FireReleased", "ZoomValueChange"}));

  LoadControl({{"type", "Button"}, {"onClick", {Call("ZoomValueChange")}}});
  gCalls.clear();
  PointerEvents::Click({150, 10});
  // Two frames leave time for a delayed or repeated click to show itself.
  Frames(2);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"ZoomValueChange"}));
}

}  // namespace
}  // namespace mm
