/*
 * Checks the UI as it reaches the screen. The fixture loads a scene from JSON, runs an engine
 * frame, which makes the FrameDrawer draw, and reads the framebuffer back. Engine, Assets and
 * Screen are shared by the whole process, so state is reset before and after each test. The last
 * two tests run the desktop executable as a child process instead, and judge its screenshot or its
 * exit code and error text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/desktop/frame_drawer.h"
#include "platform/ui/text.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/ui/screen.h"
#include "tests/platform/desktop/gl_test_support.h"
#include "tests/platform/ui/ui_test_scene.h"
#include "tests/testing/scratch_dir.h"

namespace mm {
namespace {

using namespace mm::testing;

class UiDrawTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (HasFatalFailure()) return;
    // Comes before the root and size are set, so it cannot undo them.
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_ASSETS_DIR);
    Screen::SetSize(kWidth, kHeight);
    drawer_.emplace(*window_);
  }
  // Runs even when SetUp failed, and resetting an empty drawer_ does nothing. The drawer goes
  // first, while the window still exists.
  void TearDown() override {
    drawer_.reset();
    ResetProcessState();
  }
  void Load(JsonList objects) { ASSERT_TRUE(Engine::Get().LoadSceneFromJson("Ui", UiScene(std::move(objects)), "Ui.json")); }
  // Held pointers are set before the frame that uses them, and the empty default lets go of those
  // from an earlier call. The fixed time step keeps the picture free of the clock.
  RgbImage Draw(std::span<const Vec2> held = {}) {
    drawer_->SetHeldPointers(held);
    Engine::Get().Frame(1.0f / 60);
    return ReadFramebuffer(kWidth, kHeight);
  }
  std::optional<FrameDrawer> drawer_;
};

json ButtonAt(const char* name, float x, bool interactable) {
  return UiObject(name, {RectAt(x, 100, 200, 100), {{"type", "Image"}, {"color", "#f08a24"}},
                         {{"type", "Button"}, {"interactable", interactable}}});
}

// The canvas is 1280x720 units on a 640x360 screen: half a pixel per unit.
TEST_F(UiDrawTest, HeldButtonsDarkenAndDisabledOnesGreyOut) {
  Load({CanvasObject("Canvas", {ButtonAt("On", 100, true), ButtonAt("Off", 700, false)})});
  // The button spans 100 to 300 by 100 to 200 units, which is 50 to 150 by 50 to 100 pixels, with
  // its centre at (100, 75). The row sampled below is 70 pixels from the bottom, inside it.
  Vec2 onCentre{100, 75};  // pixels from the lower left
  Rgb normal = PixelAt(Draw(), 100, kHeight - 70);
  Rgb pressed = PixelAt(Draw(std::span<const Vec2>(&onCentre, 1)), 100, kHeight - 70);
  Rgb disabled = PixelAt(Draw(), 400, kHeight - 70);
  EXPECT_GT(normal.r, 200);
  EXPECT_LT(pressed.r, normal.r - 25) << "a held button looks the same as a free one";
  // The plain orange has 240 red and 36 blue, a gap of 204; grey brings the two together.
  EXPECT_LT(std::abs(disabled.r - disabled.b), 40) << "a disabled button keeps its colour";
}

TEST_F(UiDrawTest, TextIsDrawnAtTheCanvasScale) {
  auto caption = [](int size) {
    return UiObject("Caption", {RectAt(0, 0, 1280, 720), {{"type", "Text"}, {"text", "MMMM"},
                                                 {"fontSize", size}, {"color", "#000000"}, {"alignment", "MiddleCenter"}}});
  };
  auto inkWidth = [](const RgbImage& img) {
    // Without any ink the result is 0 - 640, which fails the check on small instead of passing as
    // a width.
    int first = img.width, last = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (PixelAt(img, x, y).r < 128) first = std::min(first, x), last = std::max(last, x);
    return last - first;
  };
  json paper = UiObject("Paper", {RectAt(0, 0, 1280, 720), {{"type", "Image"}, {"color", "#ffffff"}}});
  Load({CanvasObject("Canvas", {paper, caption(14)})});
  int small = inkWidth(Draw());
  Load({CanvasObject("Canvas", {paper, caption(28)})});
  Engine::Get().Frame(1.0f / 60);  // the load happens at the end of a frame
  int big = inkWidth(Draw());
  EXPECT_GT(small, 15);
  // The tolerance leaves room for glyph edges that fall on whole pixels.
  EXPECT_NEAR(static_cast<double>(big) / small, 2.0, 0.25);
}

// A screen left alone is drawn once; anything that changes its picture draws it again.
TEST_F(UiDrawTest, AnUnchangedFrameIsNotDrawnAgain) {
  json camera = {{"name", "Main Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}};
  json box = {{"name", "Box"}, {"position", {0, 0, 5}}, {"components", {{{"type", "MeshRenderer"}, {"mesh", "Box"}}}}};
  Load({camera, box, CanvasObject("Canvas", {UiObject("Caption", {RectAt(0, 0, 400, 100), {{"type", "Text"}, {"text", "Ready"}}})})});
  drawer_->SetSkipUnchanged(true);
  // Makes one change, runs one frame and tells whether that frame was drawn. The calls below build
  // on each other: each is compared with the picture left by those before it.
  auto drewAfter = [&](const std::function<void()>& change) {
    change();
    Draw();
    return drawer_->drew();
  };
  EXPECT_TRUE(drewAfter([] {})) << "the first frame";
  EXPECT_FALSE(drewAfter([] {})) << "nothing changed";
  EXPECT_TRUE(drewAfter([] { Find("Box")->transform().SetPosition({0.1f, 0, 5}); })) << "a mesh moved";
  // The moved box is now the known picture, so standing still is again no reason to draw.
  EXPECT_FALSE(drewAfter([] {}));
  EXPECT_TRUE(drewAfter([] { Find("/Canvas/Caption")->GetComponent<Text>()->text = "Go"; })) << "a text changed";
  EXPECT_TRUE(drewAfter([&] { drawer_->Invalidate(); })) << "the window was uncovered";
  drawer_->SetSkipUnchanged(false);
  EXPECT_TRUE(drewAfter([] {})) << "counted runs draw every frame";
}

// The desktop executable draws the showcase scene and writes its last frame.
TEST(ShowcaseTest, ScreenshotLooksLikeItsPicture) {
  std::filesystem::path shot = mm::testing::ScratchDir() / "showcase.png";
  // A picture left by an earlier run must not pass for this one.
  std::filesystem::remove(shot);
  // Size, frame count and a preferences file of its own are fixed here, so the user's settings do
  // not reach the picture.
  std::string command = std::string(MARKSMAN_APP_PATH) + " --scene Showcase --frames 60 --mute --width 640 --height 360" +
                        " --prefs " + (mm::testing::ScratchDir() / "p.db").string() +
                        " --screenshot " + shot.string() + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  int w = 0, h = 0;
  RgbImage image = LoadPng(shot, w, h);
  // A file that could not be read leaves the width at 0 and stops here.
  ASSERT_EQ(image.width, 640);
  ExpectLooksLike(image, "showcase");
}

TEST(WindowModeTest, WithoutADisplayItSaysSoInOneLine) {
  std::filesystem::path err = mm::testing::ScratchDir() / "no_display.txt";
  // Naming the x11 driver keeps SDL from turning to another one, and the display number is one
  // that no server is expected to use.
  std::string command = "DISPLAY=:4095 SDL_VIDEODRIVER=x11 " + std::string(MARKSMAN_APP_PATH) +
                        " --scene Showcase --frames 1 --mute 2>" + err.string();
  int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code: on Linux an exit with 1 arrives as 256.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(err);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("marksman: no display"), std::string::npos) << text;
}

}  // namespace
}  // namespace mm
