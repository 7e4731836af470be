/*
 * Checks the two halves of the layout check: LayoutFaults, which turns a list of drawn boxes into
 * sentences about what looks wrong, and CollectDrawnBoxes, which makes that list from a loaded
 * scene. The first test feeds hand-made boxes from the helpers and needs no engine; the second
 * loads a scene, inspects its boxes and passes them on to LayoutFaults. A box names its parent by
 * index in the same list, so the order of the list carries meaning.
 */
#include "platform/ui/layout_check.h"

#include <gtest/gtest.h>

#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_test_scene.h"
#include "tests/testing/engine_fixture.h"

namespace mm::testing {
namespace {

// Given as x, y, width and height, with y counted up from the bottom: 100 + 1180 = 1280.
const ScreenRect kRoom{100, 0, 1180, 720};  // a 1280x720 screen with a 100 px notch on the left

// Parent is the index of the box it sits on, or -1 for none. A higher canvas number lies over a
// lower one.
DrawnBox Box(const char* path, ScreenRect rect, int canvas = 0, int parent = -1) {
  DrawnBox b{path, canvas, rect, rect, kRoom};
  b.parent = parent;
  return b;
}
// A control has to stay inside its parent; a plain box may reach past it.
DrawnBox Control(const char* path, ScreenRect rect, int parent) {
  DrawnBox b = Box(path, rect, 0, parent);
  b.control = true;
  return b;
}
// The ink is where the letters really are, and it is what gets judged, while the rect may be
// larger than the text.
DrawnBox Letters(const char* path, ScreenRect rect, ScreenRect ink, int canvas = 0, int parent = -1) {
  DrawnBox b = Box(path, rect, canvas, parent);
  b.text = true;
  b.ink = ink;
  return b;
}
// Fills the whole room and marks what lies on lower canvases as dimmed, so being covered is no
// fault for them.
DrawnBox Backdrop(const char* path, int canvas) {
  DrawnBox b = Box(path, kRoom, canvas);
  b.backdrop = true;
  return b;
}

TEST(LayoutFaults, NameWhatAPlayerWouldSeeWrong) {
  // Spans y from 100 to 600, so a button starting at y = 95 is 5 px out at the bottom. The wide
  // caption is 10 px out on both sides, 230 against 240 and 570 against 560, yet only the left is
  // named.
  const ScreenRect card{200, 100, 400, 500};
  struct Case {
    const char* what;
    // Within a canvas a later box is drawn over an earlier one. The board ends at y = 620, so it
    // hides 20 px of letters starting at 600 but only 1 px of those starting at 619, which is let
    // pass.
    std::vector<DrawnBox> boxes;
    std::vector<std::string> faults;
  } cases[] = {
      {"a card with a button and its caption inside",
       {Box("/Card", card), Control("/Card/Play", {240, 120, 320, 80}, 0),
        Letters("/Card/Play/Label", {240, 120, 320, 80}, {350, 140, 100, 40}, 0, 1)},
       {}},
      {"under the notch", {Box("/Back", {80, 600, 200, 80})}, {"/Back runs beyond the safe area by 20 px at the left"}},
      {"a button past the bottom of its card",
       {Box("/Card", card), Control("/Card/Exit", {240, 95, 320, 80}, 0)},
       {"/Card/Exit sticks out of /Card by 5 px at the bottom"}},
      {"a caption wider than its button",
       {Box("/Card", card), Control("/Card/Play", {240, 120, 320, 80}, 0),
        Letters("/Card/Play/Label", {240, 120, 320, 80}, {230, 140, 340, 40}, 0, 1)},
       {"/Card/Play/Label sticks out of /Card/Play by 10 px at the left"}},
      {"a highlight ring reaching past its button is decoration",
       {Control("/Level1", {300, 300, 100, 100}, -1), Box("/Level1/Ring", {294, 294, 112, 112}, 0, 0)},
       {}},
      {"a board drawn over the letters of a title",
       {Letters("/Mode", {500, 600, 200, 30}, {560, 600, 80, 30}), Box("/Board", {300, 200, 600, 420})},
       {"/Board covers the letters of /Mode"}},
      {"a pixel of overlap is rounding",
       {Letters("/Mode", {500, 600, 200, 30}, {560, 619, 80, 30}), Box("/Board", {300, 200, 600, 420})},
       {}},
      {"a banner over a menu card",
       {Box("/Canvas/Card", card), Box("/AdBanner/Strip", {420, 560, 600, 160}, 1)},
       {"/AdBanner/Strip lies over /Canvas/Card"}},
      {"a dialogue over a screen it dims",
       {Box("/Canvas/Card", card), Letters("/Canvas/Title", {200, 620, 400, 60}, {250, 620, 300, 60}),
        Backdrop("/Dialogue/Shade", 1), Box("/Dialogue/Panel", {150, 80, 900, 600}, 1)},
       {}},
  };
  // The whole lists are compared, so a sound layout has to give an empty one and a faulty one no
  // second sentence.
  for (const auto& c : cases) EXPECT_EQ(LayoutFaults(c.boxes), c.faults) << c.what;
}

class CollectDrawnBoxesTest : public EngineTest {
 protected:
  // Letters ten pixels wide, as a drawer with fonts would measure them.
  void SetUp() override {
    EngineTest::SetUp();
    Text::SetInkMeasure([](const Text& t, const ScreenRect& rect, float) {
      return ScreenRect{rect.x, rect.y, 10.0f * static_cast<float>(t.text.size()), rect.height};
    });
  }
  void TearDown() override {
    // The measure is shared by all Text, so it is taken away again before the next test.
    Text::SetInkMeasure(nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(CollectDrawnBoxesTest, TakesWhatIsDrawnWithWhatItSitsOnAndMeasuresTheLetters) {
  // The notch of 100 px on the left moves the canvas, so a shade without a rectangle of its own is
  // expected to start at x = 100.
  Screen::SetSafeInsets({100, 0, 0, 0});
  const json clear = {{"type", "Image"}, {"color", {1, 1, 1, 0}}};
  LoadScene(UiScene({CanvasObject(
      "Canvas",
      {UiObject("Shade", {{{"type", "Image"}}}),
       UiObject("Card", {RectAt(0, 0, 400, 400), {{"type", "Image"}}},
                {UiObject("Row", {RectAt(10, 10, 300, 100)},  // no graphic: the card holds its children
                          {UiObject("Play", {RectAt(0, 0, 200, 50), {{"type", "Image"}}, {{"type", "Button"}}},
                                    {UiObject("Label", {RectAt(0, 0, 200, 50), {{"type", "Text"}, {"text", "PLAY"}}})}),
                           UiObject("HitArea", {RectAt(0, 0, 300, 100), clear})})})})}));
  const std::vector<DrawnBox> boxes = CollectDrawnBoxes();
  ASSERT_EQ(boxes.size(), 4u);  // the clear hit area shows nothing
  EXPECT_EQ(boxes[0].path, "/Canvas/Shade");
  EXPECT_TRUE(boxes[0].backdrop);
  EXPECT_EQ(boxes[0].rect, (ScreenRect{100, 0, 1180, 720}));
  EXPECT_EQ(boxes[2].path, "/Canvas/Card/Row/Play");
  EXPECT_TRUE(boxes[2].control);
  // Play sits in Row, which draws nothing, so its parent is the nearest drawn ancestor: Card, at
  // index 1.
  EXPECT_EQ(boxes[2].parent, 1);
  EXPECT_EQ(boxes[3].parent, 2);
  EXPECT_TRUE(boxes[3].text);
  // Four letters of "PLAY" at ten pixels each.
  EXPECT_EQ(boxes[3].ink.width, 40);
  EXPECT_EQ(boxes[3].canvasRect, boxes[0].rect);
  EXPECT_TRUE(LayoutFaults(boxes).empty());
}

}  // namespace
}  // namespace mm::testing
