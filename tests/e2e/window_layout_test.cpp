// Every screen of the game, in its window, on the shapes of screen it is played on: nothing beyond the safe
// area, nothing sticking out of its panel, no letters covered, no banner over a screen. The player's way through
// by clicks, a layout dump at each screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/testing/app_sandbox.h"

namespace mm::testing {
namespace {

// The steps that bring each screen up, each followed by the dump of its layout; the banner shows from the main
// menu on.
constexpr const char* kTour = R"({"do": "wait_frames", "frames": 2}
{"do": "dump", "what": "layout"}
{"do": "click", "path": "/Adsmanager/GDPRDialoge/Dialog/Agree"}
{"do": "wait_until", "scene": "MainMenu"}
{"do": "wait_until", "active": "/AdBanner/Strip", "timeout": 5}
{"do": "wait_frames", "frames": 1}
{"do": "dump", "what": "layout"}
{"do": "click", "path": "/Canvas/Settings"}
{"do": "wait_until", "active": "/Canvas/SettingsScreen/Pages/Sound"}
{"do": "wait_frames", "frames": 2}
{"do": "dump", "what": "layout"}
{"do": "key_down", "key": "Escape"}
{"do": "wait_frames", "frames": 1}
{"do": "key_up", "key": "Escape"}
{"do": "wait_frames", "frames": 1}
{"do": "click", "path": "/Canvas/MenuCard/Play"}
{"do": "wait_until", "scene": "GunSelection"}
{"do": "wait_frames", "frames": 3}
{"do": "dump", "what": "layout"}
{"do": "click", "path": "/Canvas/Next"}
{"do": "wait_until", "scene": "ModeSelection"}
{"do": "wait_frames", "frames": 3}
{"do": "dump", "what": "layout"}
{"do": "click", "path": "/Canvas/Easy/Play"}
{"do": "wait_until", "scene": "LevelSelection"}
{"do": "wait_frames", "frames": 3}
{"do": "dump", "what": "layout"}
{"do": "click", "path": "/Canvas/Play"}
{"do": "wait_until", "scene": "GamePlay", "timeout": 6}
{"do": "wait_until", "active": "/GameCanvas/ObjectiveDialogue/Panel/OK"}
{"do": "wait_frames", "frames": 2}
{"do": "dump", "what": "layout"}
{"do": "click", "path": "/GameCanvas/ObjectiveDialogue/Panel/OK"}
{"do": "wait_frames", "frames": 5}
{"do": "dump", "what": "layout"}
{"do": "click", "path": "/GameCanvas/PauseButton"}
{"do": "wait_frames", "frames": 2}
{"do": "dump", "what": "layout"}
{"do": "click", "path": "/GameCanvas/PauseDialogue/Panel/Resume"}
{"do": "wait_frames", "frames": 2}
{"do": "raise", "event": "GameCompleted"}
{"do": "wait_until", "active": "/GameCanvas/CompletedDialogue", "timeout": 5}
{"do": "wait_frames", "frames": 20}
{"do": "dump", "what": "layout"}
)";
constexpr const char* kScreens[] = {"consent", "main menu", "settings", "shop",  "modes",
                                    "levels",  "objective", "HUD",      "pause", "completed"};

struct Shape {
  const char* name;
  int width, height;
  const char* safeArea;  // "" for none
};

std::vector<nlohmann::json> Layouts(const Shape& shape, const std::string& script) {
  AppSandbox sandbox;
  sandbox.Write("tour.jsonl", script);
  std::vector<std::string> args = {"--mute",
                                   "--frame-time",
                                   "0.05",
                                   "--width",
                                   std::to_string(shape.width),
                                   "--height",
                                   std::to_string(shape.height),
                                   "--script",
                                   "tour.jsonl",
                                   "--trace",
                                   "t.jsonl"};
  if (*shape.safeArea) args.insert(args.end(), {"--safe-area", shape.safeArea});
  AppRun run = sandbox.Run(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<nlohmann::json> layouts;
  for (const nlohmann::json& dump : TraceData(sandbox.Read("t.jsonl"), "dump")) layouts.push_back(dump["value"]);
  return layouts;
}

class EveryScreen : public ::testing::TestWithParam<Shape> {};

TEST_P(EveryScreen, LaysOutInsideTheSafeAreaWithNothingOverlapping) {
  const Shape& shape = GetParam();
  const std::vector<nlohmann::json> layouts = Layouts(shape, kTour);
  ASSERT_EQ(layouts.size(), std::size(kScreens));
  for (size_t i = 0; i < layouts.size(); ++i) {
    const nlohmann::json& layout = layouts[i];
    SCOPED_TRACE(kScreens[i]);
    EXPECT_EQ(layout["screen"], nlohmann::json({shape.width, shape.height}));
    EXPECT_TRUE(layout["textMeasured"].get<bool>());
    EXPECT_GE(layout["boxes"].get<int>(), 10);  // the screen is there, drawn
    EXPECT_EQ(layout["faults"], nlohmann::json::array());
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryScreen,
                         ::testing::Values(Shape{"Wide16x9", 1280, 720, ""}, Shape{"Phone19x9", 2340, 1080, ""},
                                           Shape{"Phone20x9NotchLeft", 2400, 1080, "100,0,0,0"},
                                           Shape{"Phone20x9NotchRight", 2400, 1080, "0,0,100,0"},
                                           Shape{"Tablet4x3", 1024, 768, ""}, Shape{"SmallWindow", 640, 360, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The check sees what a player sees: the main menu scaled the old way (by a blend of width and height) runs
// off a phone's screen at the bottom, and its banner lies over the menu card.
TEST(LayoutDump, FindsTheMenuRunningOffAPhoneWhenTheLayoutIgnoresItsShape) {
  const std::string script = R"({"do": "click", "path": "/Adsmanager/GDPRDialoge/Dialog/Agree"}
{"do": "wait_until", "scene": "MainMenu"}
{"do": "wait_until", "active": "/AdBanner/Strip", "timeout": 5}
{"do": "set_field", "path": "/Canvas", "component": "Canvas", "field": "keepsReferenceInside", "value": false}
{"do": "set_field", "path": "/AdBanner", "component": "Canvas", "field": "keepsReferenceInside", "value": false}
{"do": "wait_frames", "frames": 1}
{"do": "dump", "what": "layout"}
)";
  const std::vector<nlohmann::json> layouts = Layouts({"Phone19x9", 2340, 1080, ""}, script);
  ASSERT_EQ(layouts.size(), 1u);
  const std::string faults = layouts[0]["faults"].dump();
  EXPECT_NE(faults.find("/Canvas/MenuCard runs beyond the safe area by 17 px at the bottom"), std::string::npos)
      << faults;
  EXPECT_NE(faults.find("/AdBanner/Strip lies over /Canvas/MenuCard"), std::string::npos) << faults;
}

}  // namespace
}  // namespace mm::testing
