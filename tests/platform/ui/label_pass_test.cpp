/*
 * Runs a component that draws one numbered label a frame, and checks that the label list holds the
 * current frame's labels alone. A separate test covers the change from top-left to lower-left
 * coordinates.
 */
#include <gtest/gtest.h>

#include "platform/ui/label_pass.h"
#include "platform/ui/screen.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

int gFrameSeen = 0;

// Draws one label a frame, its text the frame number.
struct FrameLabel : Component {
  void OnLabels() override {
    ++gFrameSeen;
    LabelPass::Draw(ScreenRect::FromTopLeft(0, 0, 200, 20, static_cast<float>(Screen::Height())),
                    "frame " + std::to_string(gFrameSeen), {20, Color::Red(), TextAnchor::UpperLeft});
  }
};
MM_REGISTER(FrameLabel) {}

class LabelPassTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The count outlives a test, and "frame 3" below depends on starting from 0.
    gFrameSeen = 0;
  }
};

TEST_F(LabelPassTest, TheDrawerSeesOnlyThisFramesLabels) {
  LoadScene({{"objects", {{{"name", "Fps"}, {"components", {{{"type", "FrameLabel"}}}}}}}});
  Frames(3);
  auto labels = LabelPass::Labels();
  // Three frames drew three labels, so a list that was not emptied between frames would hold 3.
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "frame 3");
  EXPECT_EQ(labels[0].style.fontSize, 20);
  Find("Fps")->SetActive(false);
  Frames(1);
  EXPECT_TRUE(LabelPass::Labels().empty());
}

TEST_F(LabelPassTest, ATopLeftRectangleBecomesOneFromTheLowerLeft) {
  Screen::SetSize(640, 480);
  // The new y is the screen height less the top offset and the rectangle's height: 480 - 0 - 9 is
  // 471, and 480 - 100 - 20 is 360.
  EXPECT_EQ(ScreenRect::FromTopLeft(0, 0, 640, 9, 480), (ScreenRect{0, 471, 640, 9}));
  EXPECT_EQ(ScreenRect::FromTopLeft(10, 100, 50, 20, 480), (ScreenRect{10, 360, 50, 20}));
}

}  // namespace
}  // namespace mm
