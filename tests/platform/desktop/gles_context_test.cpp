// The game drawn through the phone's GLES 3.0 context looks as it does through desktop OpenGL: the showcase and a
// level, pictured by the game itself in both contexts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/desktop/gl_test_support.h"
#include "tests/testing/app_sandbox.h"

namespace mm::testing {
namespace {

namespace fs = std::filesystem;

struct Scene {
  const char* name;
  std::vector<std::string> args;  // what brings the game to the moment pictured
};

class GlesContextTest : public ::testing::TestWithParam<Scene> {
 protected:
  // The picture the game takes of the scene in a context; its log must say it got that context.
  RgbImage Picture(const std::string& context) {
    const bool es = !context.empty();
    AppSandbox sandbox;
    const fs::path png = sandbox.dir() / "picture.png";
    sandbox.Write("level.jsonl", R"({"do": "set_pref", "key": "GDPRPolicy", "value": 1}
{"do": "set_state", "field": "ModeSelected", "value": "easymode"}
{"do": "set_state", "field": "level", "value": 2}
{"do": "wait_frames", "frames": 2}
{"do": "click", "path": "/GameCanvas/ObjectiveDialogue/Panel/OK"}
{"do": "wait_frames", "frames": 30}
{"do": "screenshot", "path": ")" + png.string() +
                                     "\"}\n");
    std::vector<std::string> args = {"--mute", "--seed", "3", "--width", "480", "--height", "270"};
    if (es) args.push_back(context);
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    if (std::string(GetParam().name) != "level") args.insert(args.end(), {"--screenshot", png.string()});
    AppRun run = sandbox.Run(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // A scripted run logs to its error output, a counted one to the log file.
    std::string window;
    std::istringstream err(run.err);
    std::ifstream file(sandbox.stateDir() / "marksman/marksman.log");
    for (std::istream* log : {static_cast<std::istream*>(&err), static_cast<std::istream*>(&file)})
      for (std::string line; std::getline(*log, line) && window.empty();)
        if (line.find("] window ") != std::string::npos) window = line;
    EXPECT_EQ(window.find("OpenGL ES") != std::string::npos, es) << window;
    int w = 0, h = 0;
    return LoadPng(png, w, h);
  }
};

TEST_P(GlesContextTest, BothContextsDrawTheSamePicture) {
  const RgbImage desktop = Picture("");
  const RgbImage es = Picture("--gles");
  ASSERT_EQ(desktop.width, 480);
  ASSERT_EQ(es.width, 480);
  ASSERT_EQ(es.height, 270);
  // A black picture (what reading RGB under GLES may give) differs everywhere.
  const ImageDifference d = Compare(desktop, es);
  EXPECT_LT(d.meanAbsolute, 2.0);
  EXPECT_LT(d.differingShare, 0.005);
  EXPECT_GT(Compare(es, RgbImage{480, 270, std::vector<std::uint8_t>(480 * 270 * 3)}).meanAbsolute, 20)
      << "the picture has something on it";
}

INSTANTIATE_TEST_SUITE_P(Scenes, GlesContextTest,
                         ::testing::Values(Scene{"showcase", {"--scene", "Showcase", "--frames", "20"}},
                                           Scene{"level", {"--scene", "GamePlay", "--script", "level.jsonl"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mm::testing
