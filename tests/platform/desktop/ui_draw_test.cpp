/*
 * Loads small UI scenes into the engine, runs single frames and checks the pixels drawn or whether
 * the drawer drew at all. Further down, the desktop executable itself is run in a sandbox, for its
 * screenshot and for its behaviour without a display. The engine, assets and screen size are
 * shared by the whole process, so the fixture resets that state before and after each test, and
 * scenes must be loaded after its SetUp.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/desktop/frame_drawer.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "tests/platform/desktop/gl_test_support.h"
#include "tests/platform/ui/ui_test_scene.h"
#include "tests/testing/app_sandbox.h"

namespace mm {
namespace {

using namespace mm::testing;

class UiDrawTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (HasFatalFailure()) return;
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_ASSETS_DIR);
    Screen::SetSize(kWidth, kHeight);
    // The drawer needs the window that the base SetUp makes, hence the optional: it can't be built
    // together with the fixture.
    drawer_.emplace(*window_);
  }
  void TearDown() override {
    // Lets go of the drawer before the state it draws from is reset and while the window is still
    // open.
    drawer_.reset();
    ResetProcessState();
  }
  void Load(JsonList objects) { ASSERT_TRUE(Engine::Get().LoadSceneFromJson("Ui", UiScene(std::move(objects)), "Ui.json")); }
  // The held pointers are set anew on each call, so a draw without an argument also releases
  // whatever the last one pressed.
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
  // The On button spans 100 to 300 units across and 100 to 200 up, which is 50 to 150 and 50 to
  // 100 pixels; its centre is (100, 75). Pointers count y from the bottom but PixelAt from the
  // top, hence kHeight - 70 for a spot inside the button. Off starts at 700 units, so its centre
  // is at pixel 400.
  Vec2 onCentre{100, 75};  // pixels from the lower left
  Rgb normal = PixelAt(Draw(), 100, kHeight - 70);
  Rgb pressed = PixelAt(Draw(std::span<const Vec2>(&onCentre, 1)), 100, kHeight - 70);
  Rgb disabled = PixelAt(Draw(), 400, kHeight - 70);
  EXPECT_GT(normal.r, 200);
  EXPECT_LT(pressed.r, normal.r - 25) << "a held button looks the same as a free one";
  // The button's #f08a24 has red 240 and blue 36, a gap of 204; grey brings the channels close
  // together.
  EXPECT_LT(std::abs(disabled.r - disabled.b), 40) << "a disabled button keeps its colour";
}

TEST_F(UiDrawTest, TextIsDrawnAtTheCanvasScale) {
  auto caption = [](int size) {
    return UiObject("Caption", {RectAt(0, 0, 1280, 720), {{"type", "Text"}, {"text", "MMMM"},
                                                 {"fontSize", size}, {"color", "#000000"}, {"alignment", "MiddleCenter"}}});
  };
  // The distance between the leftmost and rightmost dark columns. With no ink at all it gives 0 -
  // 640, a negative number, so missing text fails the check on small.
  auto inkWidth = [](const RgbImage& img) {
    int first = img.width, last = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (PixelAt(img, x, y).r < 128) first = std::min(first, x), last = std::max(last, x);
    return last - first;
  };
  // A white sheet over the whole canvas, so that nothing but the black letters counts as ink.
  json paper = UiObject("Paper", {RectAt(0, 0, 1280, 720), {{"type", "Image"}, {"color", "#ffffff"}}});
  Load({CanvasObject("Canvas", {paper, caption(14)})});
  int small = inkWidth(Draw());
  Load({CanvasObject("Canvas", {paper, caption(28)})});
  Engine::Get().Frame(1.0f / 60);  // the load happens at the end of a frame
  int big = inkWidth(Draw());
  EXPECT_GT(small, 15);
  // Twice the font size must give twice the width; the tolerance leaves room for glyphs rounded to
  // whole pixels.
  EXPECT_NEAR(static_cast<double>(big) / small, 2.0, 0.25);
}

// A screen left alone is drawn once; anything that changes its picture draws it again.
TEST_F(UiDrawTest, AnUnchangedFrameIsNotDrawnAgain) {
  json camera = {{"name", "Main Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}};
  json box = {{"name", "Box"}, {"position", {0, 0, 5}}, {"components", {{{"type", "MeshRenderer"}, {"mesh", "Box"}}}}};
  Load({camera, box, CanvasObject("Canvas", {UiObject("Caption", {RectAt(0, 0, 400, 100), {{"type", "Text"}, {"text", "Ready"}}})})});
  drawer_->SetSkipUnchanged(true);
  // Makes the change, runs one frame and tells whether that frame was drawn. Each call builds on
  // the picture left by the one before, so the order of the checks below matters.
  auto drewAfter = [&](const std::function<void()>& change) {
    change();
    Draw();
    return drawer_->drew();
  };
  EXPECT_TRUE(drewAfter([] {})) << "the first frame";
  EXPECT_FALSE(drewAfter([] {})) << "nothing changed";
  EXPECT_TRUE(drewAfter([] { Find("Box")->transform().SetPosition({0.1f, 0, 5}); })) << "a mesh moved";
  // A change is paid for once: the frame after the moved mesh is skipped again.
  EXPECT_FALSE(drewAfter([] {}));
  EXPECT_TRUE(drewAfter([] { Find("/Canvas/Caption")->GetComponent<Text>()->text = "Go"; })) << "a text changed";
  // Nothing in the scene differs here, so the drawer can't notice by itself and has to be told.
  EXPECT_TRUE(drewAfter([&] { drawer_->Invalidate(); })) << "the window was uncovered";
  drawer_->SetSkipUnchanged(false);
  EXPECT_TRUE(drewAfter([] {})) << "counted runs draw every frame";
}

// The desktop executable draws the showcase scene and writes its last frame.
TEST(ShowcaseTest, ScreenshotLooksLikeItsPicture) {
  AppSandbox sandbox;
  AppRun run = sandbox.Run({"--scene", "Showcase", "--frames", "60", "--mute", "--width", "640", "--height", "360",
                            "--screenshot", "showcase.png"});
  // Stops here on a failed run, since there may be no picture to load.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  int w = 0, h = 0;
  RgbImage image = LoadPng(sandbox.dir() / "showcase.png", w, h);
  ASSERT_EQ(image.width, 640);
  ExpectLooksLike(image, "showcase");
}

// SDL falls back to drawing off-screen when there is no display: that is a game nobody sees, unless the
// player asked for it.
TEST(WindowModeTest, WithoutADisplayItSaysSoInOneLineUnlessDrawingOffScreenWasAsked) {
  struct Case {
    std::vector<std::string> env;
    int exitCode;
    const char* says;
  };
  const Case cases[] = {{{"DISPLAY", "WAYLAND_DISPLAY"}, 1, "marksman: no display"},
                        {{"DISPLAY=:4095", "SDL_VIDEODRIVER=x11"}, 1, "marksman: no display"},
                        {{"DISPLAY=:4095", "XDG_RUNTIME_DIR=/nonexistent"}, 1, "marksman: no display"},
                        {{"DISPLAY", "SDL_VIDEODRIVER=offscreen"}, 0, ""}};
  for (const Case& c : cases) {
    AppSandbox sandbox;
    AppRun run = sandbox.Run({"--scene", "Showcase", "--frames", "1", "--mute"}, c.env);
    std::string env = ::testing::PrintToString(c.env);
    EXPECT_EQ(run.exitCode, c.exitCode) << env << run.err;
    // The off-screen run is expected to succeed, so its error output isn't checked.
    if (c.exitCode == 0) continue;
    EXPECT_TRUE(run.err.starts_with(c.says)) << env << run.err;
    // Together with the check on how it starts, one newline means that the complaint is the whole
    // error output.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << env << run.err;
  }
}

}  // namespace
}  // namespace mm
