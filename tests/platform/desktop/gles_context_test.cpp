// The game drawn through the phone's GLES 3.0 context looks as it does through desktop OpenGL: the showcase and a
// level, pictured by the game itself in both contexts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/platform/desktop/gl_test_support.h"
#include "tests/testing/scratch_dir.h"

namespace mm::testing {
namespace {

namespace fs = std::filesystem;

struct Scene {
  const char* name;
  const char* args;  // what brings the game to the moment pictured
};

class GlesContextTest : public ::testing::TestWithParam<Scene> {
 protected:
  // The picture the game takes of the scene in a context; its log must say it got that context.
  RgbImage Picture(const std::string& context) {
    const bool es = !context.empty();
    const fs::path dir = ScratchDir() / "contexts" / GetParam().name / (es ? "gles" : "gl");
    fs::create_directories(dir);
    std::ofstream(dir / "level.jsonl") << R"({"do": "set_pref", "key": "GDPRPolicy", "value": 1}
{"do": "set_state", "field": "ModeSelected", "value": "easymode"}
{"do": "set_state", "field": "level", "value": 2}
{"do": "wait_frames", "frames": 2}
{"do": "click", "path": "/GameCanvas/ObjectiveDialogue/Panel/OK"}
{"do": "wait_frames", "frames": 30}
{"do": "screenshot", "path": ")" << (dir / "picture.png").string()
                                       << "\"}\n";
    const fs::path png = dir / "picture.png";
    const bool level = std::string(GetParam().name) == "level";
    std::string command = "cd " + dir.string() + " && HOME=" + dir.string() + " " + MARKSMAN_APP_PATH +
                          " --mute --seed 3 --width 480 --height 270 " + context + " " + GetParam().args;
    command += (level ? "" : " --screenshot " + png.string()) + " 2>" + (dir / "err.txt").string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    // A scripted run logs to its error output, a counted one to the log file.
    std::string window;
    for (const fs::path& file : {dir / "err.txt", dir / ".local/state/marksman/marksman.log"}) {
      std::ifstream log(file);
      for (std::string line; std::getline(log, line) && window.empty();)
        if (line.find("] window ") != std::string::npos) window = line;
    }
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
                         ::testing::Values(Scene{"showcase", "--scene Showcase --frames 20"},
                                           Scene{"level", "--scene GamePlay --script level.jsonl"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mm::testing
