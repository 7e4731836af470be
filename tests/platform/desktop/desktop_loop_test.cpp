#include <gtest/gtest.h>

#include "platform/core/application.h"
#include "platform/desktop/desktop_loop.h"
#include "platform/engine/assets.h"
#include "platform/engine/time.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

// Asks to quit in its third frame, as the exit dialogue's Yes does.
struct QuitOnThirdFrame : Component {
  void OnFrame() override {
    if (Time::FrameCount() == 3) Application::Quit();
  }
};
MM_REGISTER(QuitOnThirdFrame) {}

using DesktopLoopTest = testing::EngineTest;

TEST_F(DesktopLoopTest, TheWindowLoopEndsAfterTheFrameThatAskedToQuit) {
  DesktopOptions options;
  options.window = {.width = 64, .height = 64, .hidden = true};
  options.frames = 100;
  int code = RunDesktop(options, [this] {
    Assets::SetRoot(MARKSMAN_ASSETS_DIR);
    LoadScene({{"objects", {{{"name", "Quitter"}, {"components", {{{"type", "QuitOnThirdFrame"}}}}}}}});
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(Application::IsQuitting());
  EXPECT_EQ(Time::FrameCount(), 3);
}

}  // namespace
}  // namespace mm
