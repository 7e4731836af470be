/*
 * Simulates pointer input on loaded canvases and checks which element receives it. Presses are
 * hit-tested against the drawn graphics from the top down, and the pressed element keeps its
 * pointer until the release. Button tests count clicks through a listener; tests of the event
 * sequence use PointerRecorder, which writes each event to gLog with its position and movement.
 * Canvases map one unit to one pixel, so the rectangles in the scenes can be compared directly
 * with the pointer positions.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "tests/platform/ui/ui_test_scene.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using namespace mm::testing;

std::vector<std::string> gLog;

// Records every pointer event it takes.
struct PointerRecorder : Component, PointerTarget {
  void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
  void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
  void OnDrag(const PointerEvent& e) override { Note("drag", e); }
  // Writes name.event@x,dx with both numbers cut to integers. The y values are left out, so the
  // tests using it move the pointer sideways.
  void Note(const char* what, const PointerEvent& e) {
    gLog.push_back(object().name() + "." + what + "@" + std::to_string(static_cast<int>(e.position.x)) + "," +
                   std::to_string(static_cast<int>(e.delta.x)));
  }
};
MM_REGISTER(PointerRecorder) {}

// The Image makes the button hittable. An interactable value of false turns off the button but
// leaves that Image in place.
json ButtonObject(const std::string& name, json rect, bool interactable = true, JsonList children = {}) {
  return UiObject(name,
                  {rect, {{"type", "Image"}}, {{"type", "Button"}, {"interactable", interactable}}},
                  std::move(children));
}

class PointerTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gLog.clear();
  }
  int clicks = 0;
  // Buttons registered this way share one counter, so a test with two of them sees the sum. Call
  // it after LoadScene, as it needs the loaded button.
  void CountClicks(const char* path) { Find(path)->GetComponent<Button>()->AddListener([this] { ++clicks; }); }
};

TEST_F(PointerTest, AClickReachesTheButtonUnderThePointerOnly) {
  LoadScene(UiScene({CanvasObject("Canvas", {ButtonObject("A", RectAt(0, 0, 100, 100)),
                                           ButtonObject("B", RectAt(200, 0, 100, 100))})}));
  CountClicks("Canvas/A");
  PointerEvents::Click({50, 50});
  PointerEvents::Click({150, 50});  // between the buttons
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, TheTopmostElementWinsAndAPanelAboveBlocks) {
  struct Case {
    const char* name;
    // The button fills {0, 0} to {100, 100} and the click is at {50, 50}, so each panel of 400 by
    // 400 covers the point and differs in one property.
    json panel;  // drawn after the button, so above it
    int clicks;
  } cases[] = {
      {"an active panel over the button blocks it",
       UiObject("Panel", {RectAt(0, 0, 400, 400), {{"type", "Image"}}}), 0},
      {"an inactive panel does not",
       {{"name", "Panel"}, {"active", false}, {"components", {RectAt(0, 0, 400, 400), {{"type", "Image"}}}}}, 1},
      {"a panel whose image lets the pointer through does not",
       UiObject("Panel", {RectAt(0, 0, 400, 400), {{"type", "Image"}, {"raycastTarget", false}}}), 1},
      {"a disabled image does not",
       UiObject("Panel", {RectAt(0, 0, 400, 400), {{"type", "Image"}, {"enabled", false}}}), 1},
      {"a panel beside the button does not", UiObject("Panel", {RectAt(500, 0, 100, 100), {{"type", "Image"}}}), 1},
      {"a panel without a graphic does not", UiObject("Panel", {RectAt(0, 0, 400, 400)}), 1},
  };
  for (const auto& c : cases) {
    ResetProcessState();
    // The fixture lives for the whole loop, so the count has to be set back by hand for each case.
    clicks = 0;
    LoadScene(UiScene({CanvasObject("Canvas", {ButtonObject("Button", RectAt(0, 0, 100, 100)), c.panel})}));
    CountClicks("Canvas/Button");
    PointerEvents::Click({50, 50});
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }
}

TEST_F(PointerTest, ANonInteractableButtonIgnoresTheClickAndStillBlocksWhatIsUnder) {
  LoadScene(UiScene({CanvasObject("Canvas", {ButtonObject("Under", RectAt(0, 0, 100, 100)),
                                           ButtonObject("Over", RectAt(0, 0, 100, 100), false)})}));
  CountClicks("Canvas/Under");
  CountClicks("Canvas/Over");
  PointerEvents::Click({50, 50});
  // Both buttons feed the counter, so 0 means that Over ignored the click and did not let it
  // through to Under.
  EXPECT_EQ(clicks, 0);
  Find("Canvas/Over")->GetComponent<Button>()->interactable = true;
  PointerEvents::Click({50, 50});
  // A result of 1 and not 2 shows that a click goes to one button even where two overlap.
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, AHigherCanvasIsAboveALaterOneOfLowerOrder) {
  // Popup is listed first, so scene order alone would put Game above it. The sorting order of 10
  // against 0 has to win.
  LoadScene(UiScene({CanvasObject("Popup", {UiObject("Dialog", {RectAt(0, 0, 400, 400), {{"type", "Image"}}})}, 10),
                   CanvasObject("Game", {ButtonObject("Button", RectAt(0, 0, 100, 100))}, 0)}));
  CountClicks("Game/Button");
  PointerEvents::Click({50, 50});
  EXPECT_EQ(clicks, 0);
  Find("Popup")->SetActive(false);
  PointerEvents::Click({50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, TheButtonsLabelPassesTheClickToTheButton) {
  LoadScene(UiScene({CanvasObject(
      "Canvas", {ButtonObject("Button", RectAt(0, 0, 100, 100), true,
                              {UiObject("Label", {{{"type", "Text"}, {"text", "Play"}}})})})}));
  CountClicks("Canvas/Button");
  // The label has no rectangle of its own and covers the button, so it is the graphic that is hit.
  // The click below must then travel up to its parent.
  EXPECT_EQ(PointerEvents::HitTest({50, 50}).graphic, Find("Canvas/Button/Label")->GetComponent<Graphic>());
  PointerEvents::Click({50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, DownUpAndDragGoToThePressedElementAndAClickNeedsTheUpOverIt) {
  LoadScene(UiScene({CanvasObject("Canvas", {UiObject("Stick", {RectAt(0, 0, 100, 100), {{"type", "Image"}},
                                                              {{"type", "PointerRecorder"}}})})}));
  PointerEvents::Down({50, 50});
  PointerEvents::Move({300, 50});  // dragged off the element: it keeps the pointer
  PointerEvents::Up({300, 50});
  PointerEvents::Down({10, 10});
  PointerEvents::Up({20, 10});
  PointerEvents::Move({40, 10});  // not pressed: nobody hears it
  // The second number is the movement since the pointer's last event: 300 - 50 is 250 for the
  // drag, then 0 for the release at the same place. The first release is outside the element and
  // gives no click. The second is inside, so its click follows the up.
  EXPECT_EQ(gLog, (std::vector<std::string>{"Stick.down@50,0", "Stick.drag@300,250", "Stick.up@300,0",
                                            "Stick.down@10,0", "Stick.up@20,10", "Stick.click@20,10"}));
}

TEST_F(PointerTest, TwoPointersPressTwoElementsAtOnce) {
  LoadScene(UiScene({CanvasObject(
      "Canvas", {UiObject("Left", {RectAt(0, 0, 100, 100), {{"type", "Image"}}, {{"type", "PointerRecorder"}}}),
                 UiObject("Right", {RectAt(500, 0, 100, 100), {{"type", "Image"}}, {{"type", "PointerRecorder"}}})})}));
  // The second argument is the pointer's number. Each pointer needs its own pressed element and
  // last position: the release at 560 reports 10 from its own 550, not a jump from the other
  // pointer's 60.
  PointerEvents::Down({50, 50}, 0);
  PointerEvents::Down({550, 50}, 1);
  PointerEvents::Move({60, 50}, 0);
  PointerEvents::Up({560, 50}, 1);
  // Releasing pointer 1 leaves pointer 0 pressed.
  EXPECT_TRUE(PointerEvents::IsDown(0));
  EXPECT_FALSE(PointerEvents::IsDown(1));
  EXPECT_EQ(gLog, (std::vector<std::string>{"Left.down@50,0", "Right.down@550,0", "Left.drag@60,10",
                                            "Right.up@560,10", "Right.click@560,10"}));
}

TEST_F(PointerTest, ClickAtCentreTapsTheMiddleOfTheObjectAndReportsWhoTookIt) {
  LoadScene(UiScene({CanvasObject("Canvas", {ButtonObject("Button", RectAt(100, 100, 50, 50)),
                                           ButtonObject("Cover", RectAt(120, 120, 10, 10))})}));
  CountClicks("Canvas/Button");
  // The button's centre is {125, 125}, inside Cover's span of 120 to 130, so the returned object
  // is Cover and not the one asked for.
  EXPECT_EQ(PointerEvents::ClickAtCentre(*Find("Canvas/Button")), Find("Canvas/Cover"));
  EXPECT_EQ(clicks, 0);
  Find("Canvas/Cover")->SetActive(false);
  EXPECT_EQ(PointerEvents::ClickAtCentre(*Find("Canvas/Button")), Find("Canvas/Button"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, AnElementRemovedWhilePressedHearsNothingMore) {
  LoadScene(UiScene({CanvasObject("Canvas", {UiObject("Stick", {RectAt(0, 0, 100, 100), {{"type", "Image"}},
                                                              {{"type", "PointerRecorder"}}})})}));
  PointerEvents::Down({50, 50});
  engine().Destroy(*Find("Canvas/Stick"));
  Frames(1);
  // The pointer is still down here, but its element is gone, so neither the move nor the release
  // may reach the recorder.
  PointerEvents::Move({60, 50});
  PointerEvents::Up({60, 50});
  EXPECT_EQ(gLog, (std::vector<std::string>{"Stick.down@50,0"}));
  // The release has to free the pointer even though nobody heard it.
  EXPECT_FALSE(PointerEvents::IsDown());
}

}  // namespace
}  // namespace mm
