// The game in its window hears what a phone's system tells it, through SDL's queue: to the background in the
// middle of a level and back, short of memory, ended.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "tests/platform/desktop/gl_test_support.h"
#include "tests/testing/app_sandbox.h"

namespace mm::testing {
namespace {

RgbImage Picture(const AppSandbox& sandbox, const std::string& name) {
  int w = 0, h = 0;
  return LoadPng(sandbox.dir() / name, w, h);
}

TEST(WindowLifecycle, TheBackgroundPausesTheLevelAndSavesTheStoreAndTheGameComesBackToThePauseDialogue) {
  AppSandbox sandbox;
  const std::string dir = sandbox.dir().string();
  sandbox.Write("life.jsonl", R"({"do": "set_pref", "key": "GDPRPolicy", "value": 1}
{"do": "set_state", "field": "ModeSelected", "value": "easymode"}
{"do": "set_state", "field": "level", "value": 2}
{"do": "wait_frames", "frames": 2}
{"do": "click", "path": "/GameCanvas/ObjectiveDialogue/Panel/OK"}
{"do": "wait_frames", "frames": 5}
{"do": "set_pref", "key": "beforeTheBackground", "value": 7}
{"do": "app_event", "event": "background"}
{"do": "wait_until", "active": "/GameCanvas/PauseDialogue", "timeout": 1}
{"do": "dump", "what": "state"}
{"do": "wait_frames", "frames": 20}
{"do": "app_event", "event": "foreground"}
{"do": "wait_frames", "frames": 2}
{"do": "screenshot", "path": ")" + dir +
                                  R"(/back.png"}
{"do": "app_event", "event": "low_memory"}
{"do": "wait_frames", "frames": 2}
{"do": "screenshot", "path": ")" + dir +
                                  R"(/after_low_memory.png"}
{"do": "wait_until", "active": "/GameCanvas/PauseDialogue", "timeout": 1}
{"do": "set_pref", "key": "beforeTheEnd", "value": 8}
{"do": "app_event", "event": "terminating"}
{"do": "wait_frames", "frames": 600}
{"do": "set_pref", "key": "neverReached", "value": 9}
)");
  AppRun run = sandbox.Run({"--mute", "--width", "640", "--height", "360", "--scene", "GamePlay", "--script",
                            "life.jsonl", "--trace", "t.jsonl", "--prefs", dir + "/prefs.sqlite"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string trace = sandbox.Read("t.jsonl");
  EXPECT_NE(trace.find(R"("name":"GamePaused")"), std::string::npos);
  for (const char* line : {"in the background: nothing drawn", "back from the background",
                           "short of memory: dropping what can be rebuilt", "the system ends the game"})
    EXPECT_NE(trace.find(line), std::string::npos) << line;
  // Back, the game draws again, and the pictures dropped for memory come back from their files.
  const RgbImage back = Picture(sandbox, "back.png"), rebuilt = Picture(sandbox, "after_low_memory.png");
  ASSERT_EQ(back.width, 640);
  const ImageDifference d = Compare(back, rebuilt);
  EXPECT_LT(d.meanAbsolute, 1.0);
  // The store file holds what was set before the end, and the run wrote nothing to it after.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((dir + "/prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  auto stored = [&](const char* key) {
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr), SQLITE_OK);
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    const int value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return value;
  };
  EXPECT_EQ(stored("beforeTheBackground"), 7);
  EXPECT_EQ(stored("beforeTheEnd"), 8);
  EXPECT_EQ(stored("neverReached"), -1);
  sqlite3_close(db);
}

// The context destroyed and a new one made in the middle of a level (paused, so the scene holds still): the
// next frame is the same picture, every texture, mesh, shader and the font atlas made again.
TEST(WindowLifecycle, ALostGlContextIsRebuiltAndTheNextFrameLooksAsBefore) {
  AppSandbox sandbox;
  const std::string dir = sandbox.dir().string();
  sandbox.Write("lost.jsonl", R"({"do": "set_pref", "key": "GDPRPolicy", "value": 1}
{"do": "set_state", "field": "ModeSelected", "value": "easymode"}
{"do": "set_state", "field": "level", "value": 2}
{"do": "wait_frames", "frames": 2}
{"do": "click", "path": "/GameCanvas/ObjectiveDialogue/Panel/OK"}
{"do": "wait_frames", "frames": 30}
{"do": "click", "path": "/GameCanvas/PauseButton"}
{"do": "wait_frames", "frames": 5}
{"do": "screenshot", "path": ")" + dir +
                                  R"(/before.png"}
{"do": "app_event", "event": "context_lost"}
{"do": "wait_frames", "frames": 2}
{"do": "screenshot", "path": ")" + dir +
                                  R"(/after.png"}
{"do": "click", "path": "/GameCanvas/PauseDialogue/Panel/Resume"}
{"do": "wait_frames", "frames": 30}
{"do": "dump", "what": "level"}
)");
  AppRun run = sandbox.Run({"--mute", "--width", "640", "--height", "360", "--scene", "GamePlay", "--script",
                            "lost.jsonl", "--trace", "t.jsonl"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string trace = sandbox.Read("t.jsonl");
  EXPECT_NE(trace.find("the GL context is lost: drawing again on a new one"), std::string::npos);
  const RgbImage before = Picture(sandbox, "before.png"), after = Picture(sandbox, "after.png");
  ASSERT_EQ(before.width, 640);
  ASSERT_EQ(after.width, 640);
  const ImageDifference d = Compare(before, after);
  EXPECT_LT(d.meanAbsolute, 0.5);
  EXPECT_LT(d.differingShare, 0.002);
  // ... and a picture of the level, not an empty frame: the same as blank would be, too.
  double brightness = 0;
  for (uint8_t v : after.pixels) brightness += v;
  EXPECT_GT(brightness / static_cast<double>(after.pixels.size()), 20.0);
  // The level goes on after it: still in play.
  const auto dumps = TraceData(trace, "dump");
  ASSERT_FALSE(dumps.empty());
  EXPECT_EQ(dumps.back()["value"]["result"], "playing");
}

}  // namespace
}  // namespace mm::testing
