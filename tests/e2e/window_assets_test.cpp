// The game played in its window from a pack held in memory, with no folder of data anywhere it could reach:
// scenes, settings, texts, pictures, fonts and sounds all come through the one reader.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/assets.h"
#include "tests/platform/desktop/gl_test_support.h"
#include "tests/testing/app_sandbox.h"

namespace mm::testing {
namespace {

constexpr const char* kPlay = R"({"do": "click", "path": "/Adsmanager/GDPRDialoge/Dialog/Agree"}
{"do": "wait_until", "scene": "MainMenu"}
{"do": "wait_frames", "frames": 1}
{"do": "click", "path": "/Canvas/MenuCard/Play"}
{"do": "wait_until", "scene": "GunSelection"}
{"do": "wait_frames", "frames": 3}
{"do": "screenshot", "path": "shop.png"}
{"do": "click", "path": "/Canvas/Next"}
{"do": "wait_until", "scene": "ModeSelection"}
{"do": "wait_frames", "frames": 1}
{"do": "click", "path": "/Canvas/Easy/Play"}
{"do": "wait_until", "scene": "LevelSelection"}
{"do": "wait_frames", "frames": 2}
{"do": "click", "path": "/Canvas/Play"}
{"do": "wait_until", "scene": "GamePlay", "timeout": 6}
{"do": "wait_until", "active": "/GameCanvas/ObjectiveDialogue/Panel/OK"}
{"do": "click", "path": "/GameCanvas/ObjectiveDialogue/Panel/OK"}
{"do": "play_level"}
{"do": "wait_until", "active": "/GameCanvas/CompletedDialogue", "timeout": 3}
{"do": "dump", "what": "level"}
)";

struct Played {
  nlohmann::json level;
  RgbImage shop;
  std::string trace;
};

Played PlayFrom(const std::string& assets) {
  AppSandbox sandbox;
  sandbox.Write("play.jsonl", kPlay);
  std::string data = assets;
  if (assets.empty()) {  // the pack, written into the sandbox: the game's folder is never named
    const std::vector<uint8_t> pack = PackFolder(MARKSMAN_ASSETS_DIR);
    std::ofstream(sandbox.dir() / "game.pack", std::ios::binary)
        .write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(pack.size()));
    data = "game.pack";
  }
  AppRun run = sandbox.Run({"--mute", "--width", "640", "--height", "360", "--assets", data, "--script", "play.jsonl",
                            "--trace", "t.jsonl"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  Played played;
  played.trace = sandbox.Read("t.jsonl");
  const auto dumps = TraceData(played.trace, "dump");
  if (!dumps.empty()) played.level = dumps.back()["value"];
  int w = 0, h = 0;
  played.shop = LoadPng(sandbox.dir() / "shop.png", w, h);
  return played;
}

TEST(AssetsFromMemory, ALevelPlaysFromAPackAsFromTheFolder) {
  const Played fromPack = PlayFrom(""), fromFolder = PlayFrom(MARKSMAN_ASSETS_DIR);
  EXPECT_EQ(fromPack.level["result"], "won") << fromPack.level.dump();
  EXPECT_EQ(fromPack.level, fromFolder.level);
  for (const char* missing : {"cannot be read", "no such sound clip", "UI font missing"})
    EXPECT_EQ(fromPack.trace.find(missing), std::string::npos) << missing;
  EXPECT_NE(fromPack.trace.find("data from game.pack"), std::string::npos);
  // The shop's pictures, its letters and its turntable, the same from both.
  ASSERT_EQ(fromPack.shop.width, 640);
  ASSERT_EQ(fromFolder.shop.width, 640);
  EXPECT_LT(Compare(fromPack.shop, fromFolder.shop).meanAbsolute, 0.5);
}

}  // namespace
}  // namespace mm::testing
