// Menus by keys and pads: the focus goes where a tap would reach, presses what it is on and steps sliders.
#include "platform/input/ui_focus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/platform/ui/ui_test_scene.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using namespace mm::testing;

json Control(const std::string& name, float x, float y, float w, float h, json control) {
  return UiObject(name, {RectAt(x, y, w, h), {{"type", "Image"}}, std::move(control)});
}

// Play  Shop        (top row)
// Quit  [Volume]    (a slider 0..10)
//       Sound       (a toggle)
// and Hidden, under a panel of a canvas over the rest.
json Menu() {
  return UiScene(
      {CanvasObject(
           "Menu",
           {Control("Play", 100, 500, 200, 80, {{"type", "Button"}}),
            Control("Shop", 500, 500, 200, 80, {{"type", "Button"}}),
            Control("Quit", 100, 300, 200, 80, {{"type", "Button"}}),
            Control("Volume", 500, 320, 300, 40,
                    {{"type", "Slider"}, {"minValue", 0}, {"maxValue", 10}, {"wholeNumbers", true}, {"value", 5}}),
            Control("Sound", 500, 150, 100, 50, {{"type", "Toggle"}}),
            Control("Hidden", 950, 150, 100, 100, {{"type", "Button"}})}),
       CanvasObject("Over", {UiObject("Panel", {RectAt(900, 100, 300, 300), {{"type", "Image"}}})}, 1)});
}

class UiFocusTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(Input::LoadSettings(json::parse(R"({"buttons": ["Forward", "Back", "Left", "Right", "Submit"],
        "axes": [{"name": "Xbox Dpad X", "sensitivity": 1000}, {"name": "Xbox Dpad Y", "sensitivity": 1000}]})"),
                                    "test input"));
    LoadScene(Menu());
    for (const char* name : {"Play", "Shop", "Quit", "Hidden"})
      Find(std::string("/Menu/") + name)->GetComponent<Button>()->AddListener([this, name] { ++presses[name]; });
    Frames(1);
  }
  void Tap(const char* button) {
    Input::SetButton(button, true);
    Frames(1);
    Input::SetButton(button, false);
    Frames(1);
  }
  std::string FocusName() {
    Object* o = UiFocus::Shown();
    return o ? o->name() : "";
  }
  std::map<std::string, int> presses;
};

TEST_F(UiFocusTest, TheFirstPressShowsTheTopLeftControlAndTheNextOnesMoveAlongTheLayout) {
  EXPECT_EQ(FocusName(), "");
  Tap("Right");
  EXPECT_EQ(FocusName(), "Play") << "the first press only shows the focus";
  struct Step {
    const char* button;
    const char* focus;
  } steps[] = {{"Right", "Shop"},     {"Back", "Volume"},  {"Back", "Sound"}, {"Back", "Sound"},  // nothing below
               {"Forward", "Volume"}, {"Forward", "Shop"}, {"Left", "Play"},  {"Back", "Quit"},
               {"Right", "Volume"},   {"Right", "Volume"}};  // on a slider, sideways steps it
  for (const Step& s : steps) {
    Tap(s.button);
    EXPECT_EQ(FocusName(), s.focus) << "after " << s.button;
  }
  EXPECT_EQ(Find("/Menu/Volume")->GetComponent<Slider>()->Value(), 6);
  EXPECT_EQ(presses["Hidden"], 0);
}

// A slider that is only a picture under another control of the same object: the focus stops once, on the
// later control, and sideways moves it on rather than stepping the slider.
TEST_F(UiFocusTest, AnObjectWithTwoControlsIsOneStopOnItsLastControl) {
  LoadScene(UiScene(
      {CanvasObject("Menu", {Control("Left", 100, 300, 200, 80, {{"type", "Button"}}),
                             UiObject("Both", {RectAt(500, 320, 300, 40),
                                               {{"type", "Image"}},
                                               {{"type", "Slider"}, {"minValue", 0}, {"maxValue", 10}, {"value", 5}},
                                               {{"type", "Selectable"}}}),
                             Control("Right", 900, 300, 200, 80, {{"type", "Button"}})})}));
  Frames(1);
  Tap("Right");
  ASSERT_EQ(FocusName(), "Left");
  Tap("Right");
  EXPECT_EQ(FocusName(), "Both");
  EXPECT_EQ(dynamic_cast<Slider*>(UiFocus::Focused()), nullptr) << "the stop is the later control";
  Tap("Right");
  EXPECT_EQ(FocusName(), "Right");
  EXPECT_EQ(Find("/Menu/Both")->GetComponent<Slider>()->Value(), 5);
}

TEST_F(UiFocusTest, SubmitPressesTheFocusedButtonAndFlipsAToggleButNeverActsUnseen) {
  Tap("Submit");
  EXPECT_EQ(presses["Play"], 0) << "the first submit shows where the focus is";
  Tap("Submit");
  EXPECT_EQ(presses["Play"], 1);
  for (const char* b : {"Right", "Back", "Back"}) Tap(b);
  ASSERT_EQ(FocusName(), "Sound");
  Tap("Submit");
  EXPECT_TRUE(Find("/Menu/Sound")->GetComponent<Toggle>()->isOn);
  // The pointer hides the focus; the next key shows it again without acting.
  PointerEvents::Click({10, 10});
  Frames(1);
  EXPECT_EQ(FocusName(), "");
  Tap("Submit");
  EXPECT_TRUE(Find("/Menu/Sound")->GetComponent<Toggle>()->isOn);
  EXPECT_EQ(FocusName(), "Sound");
}

TEST_F(UiFocusTest, APadsDpadMovesAndRepeatsWhileHeldAndPlayWithALockedCursorIsLeftAlone) {
  Input::SetAxis("Xbox Dpad X", 1);
  Frames(1);
  EXPECT_EQ(FocusName(), "Play");
  Frames(1);
  EXPECT_EQ(FocusName(), "Play") << "held, it waits before repeating";
  Seconds(UiFocus::kRepeatDelay + 0.05f);
  EXPECT_EQ(FocusName(), "Shop");
  Input::SetAxis("Xbox Dpad X", 0);
  Frames(1);
  Cursor::SetLocked(true);
  Tap("Back");
  Tap("Submit");
  EXPECT_EQ(FocusName(), "Shop");
  EXPECT_EQ(presses["Shop"], 0);
}

// The pad's stick and the on-screen sticks feed the same axes; a finger turning a stick (the shop's
// turntable) must not walk the focus across the menu.
TEST_F(UiFocusTest, ThePadsStickMovesTheFocusButAFingerOnAnOnScreenStickDoesNot) {
  VirtualInput::SetAxis("Horizontal", 1, 1000);
  Frames(1);
  EXPECT_EQ(FocusName(), "Play") << "the pad's stick";
  VirtualInput::SetAxis("Horizontal", 0, 1000);
  Frames(1);
  PointerEvents::Down({10, 10}, 1);
  VirtualInput::SetAxis("Horizontal", 1, 1000);
  for (int i = 0; i < 3; ++i) Seconds(UiFocus::kRepeatDelay + 0.05f);
  ASSERT_NE(UiFocus::Focused(), nullptr);
  EXPECT_EQ(UiFocus::Focused()->object().name(), "Play") << "a finger on a stick";
  PointerEvents::Up({10, 10}, 1);
  VirtualInput::SetAxis("Horizontal", 0, 1000);
  Frames(1);
}

TEST_F(UiFocusTest, ACoveredControlIsNeverFocused) {
  for (int i = 0; i < 6; ++i) Tap("Right");
  for (int i = 0; i < 6; ++i) Tap("Back");
  EXPECT_NE(FocusName(), "Hidden");
  EXPECT_NE(FocusName(), "");
}

}  // namespace
}  // namespace mm
