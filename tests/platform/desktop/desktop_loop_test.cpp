// The window's loop as the player meets it: the fullscreen keys, the player's own files, minimising and
// quitting.
#include "platform/desktop/desktop_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/desktop/window.h"
#include "platform/desktop/window_settings.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "tests/testing/app_sandbox.h"
#include "tests/testing/engine_fixture.h"
#include "tests/testing/scratch_dir.h"

namespace mm {
namespace {

namespace fs = std::filesystem;
using testing::AppRun;
using testing::AppSandbox;

// Asks to quit in its third frame, as the exit dialogue's Yes does.
struct QuitOnThirdFrame : Component {
  // Checks for the one frame number, so the loop has to end after frame 3 even when it is allowed
  // many more.
  void OnFrame() override {
    if (Time::FrameCount() == 3) Application::Quit();
  }
};
// Registered so that a scene can name it as a component's "type", as LoadScene does below.
MM_REGISTER(QuitOnThirdFrame) {}

class DesktopLoopTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Settings and bindings saved by an earlier test would otherwise carry over into this one.
    fs::remove_all(config);
    options.window = {.width = 320, .height = 200};
    // Ends a run that nobody quits, so a loop that misses its cue still returns.
    options.frames = 3;
    options.playerConfig = config;
  }
  // Three frames of the loop with `key` pressed before the first.
  int RunWithKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    // The callback runs before the first frame, and the key waits in SDL's queue until the loop
    // reads it. SDL_PushEvent copies the event, so a local is enough. The loop's exit code is
    // returned.
    return RunDesktop(options, [&] {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = key;
      e.key.keysym.mod = mod;
      SDL_PushEvent(&e);
    });
  }
  fs::path config = testing::ScratchDir() / "config";
  DesktopOptions options;
};

TEST_F(DesktopLoopTest, TheWindowLoopEndsAfterTheFrameThatAskedToQuit) {
  options.window = {.width = 64, .height = 64, .hidden = true};
  // Far above three, so that stopping at frame 3 can only come from the request to quit.
  options.frames = 100;
  int code = RunDesktop(options, [this] {
    LoadScene({{"objects", {{{"name", "Quitter"}, {"components", {{{"type", "QuitOnThirdFrame"}}}}}}}});
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(Application::IsQuitting());
  EXPECT_EQ(Time::FrameCount(), 3);
}

TEST_F(DesktopLoopTest, F11AndAltEnterToggleFullscreenAndTheChoiceIsKept) {
  ASSERT_EQ(RunWithKey(SDLK_F11), 0);
  EXPECT_TRUE(WindowSettings::Load(config).fullscreen);
  // Each run starts in the state that the options give, so the test sets it by hand before the
  // next key. F11 from a window stores true, and Alt+Enter from fullscreen stores false. Enter
  // alone, again from a window, must leave the false: a toggle there would have stored true.
  options.window.fullscreen = true;
  ASSERT_EQ(RunWithKey(SDLK_RETURN, KMOD_LALT), 0);
  EXPECT_FALSE(WindowSettings::Load(config).fullscreen);
  options.window.fullscreen = false;
  ASSERT_EQ(RunWithKey(SDLK_RETURN), 0);
  EXPECT_FALSE(WindowSettings::Load(config).fullscreen) << "Enter alone is no toggle";
}

// Minimised, the loop runs no frames until the window is back.
TEST_F(DesktopLoopTest, AMinimisedWindowRunsNoFramesUntilItIsRestored) {
  // Stays at -1 if the timer never fires, which the check for 0 would then catch.
  struct Seen {
    int frames = -1;
  } seen;
  SDL_TimerID timer = 0;
  ASSERT_EQ(RunDesktop(options,
                       [&] {
                         SDL_Event minimised{};
                         minimised.type = SDL_WINDOWEVENT;
                         minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
                         SDL_PushEvent(&minimised);
                         // SDL calls this from a thread of its own 300 ms later, while the loop
                         // should be idle. It notes the frame count first and only then queues the
                         // restore; the other way round, frames could run before the count is
                         // taken. Returning 0 keeps the timer from repeating.
                         timer = SDL_AddTimer(
                             300,
                             [](Uint32, void* data) -> Uint32 {
                               static_cast<Seen*>(data)->frames = Engine::Get().clock().frame;
                               SDL_Event restored{};
                               restored.type = SDL_WINDOWEVENT;
                               restored.window.event = SDL_WINDOWEVENT_RESTORED;
                               SDL_PushEvent(&restored);
                               return 0;
                             },
                             &seen);
                       }),
            0);
  // The timer holds a pointer to "seen" on this stack, so it must be gone before the test returns.
  SDL_RemoveTimer(timer);
  EXPECT_EQ(seen.frames, 0) << "frames ran while the window was minimised";
  // The three frames allowed by the options still run, now that the window is back.
  EXPECT_EQ(Engine::Get().clock().frame, 3);
}

// Counts the frames the game runs and those among them that see the player's attention gone.
struct BackgroundProbe : Component {
  // Atomic because a second thread polls it while the loop runs; focusLost is read only after the
  // loop has returned.
  static inline std::atomic<int> frames{0};
  static inline int focusLost = 0;
  void OnFrame() override {
    focusLost += Input::FocusLost();
    ++frames;
  }
};
MM_REGISTER(BackgroundProbe) {}

void PushEvents(std::initializer_list<Uint32> types) {
  for (Uint32 type : types) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }
}

// Sent to the background, the loop runs the one frame that tells the game (a level in play pauses on it), then
// none until the system brings the game back from a thread of its own; the game hears each move once.
TEST_F(DesktopLoopTest, InTheBackgroundTheLoopRunsTheFrameThatTellsTheGameThenWaitsForTheSystem) {
  // These are static and keep their counts from one run to the next, so they start from zero here.
  BackgroundProbe::frames = 0;
  BackgroundProbe::focusLost = 0;
  std::vector<AppEvent> told;
  options.appEvent = [&](AppEvent e) { told.push_back(e); };
  // Stays at -1 if the other thread never took its count.
  int framesInTheBackground = -1;
  // Declared outside the callback so that it outlives it and can be joined once the loop has
  // returned.
  std::thread system;
  ASSERT_EQ(
      RunDesktop(options,
                 [&] {
                   LoadScene({{"objects", {{{"name", "Probe"}, {"components", {{{"type", "BackgroundProbe"}}}}}}}});
                   // Both events are queued before the first frame, so the loop is already in the
                   // background when that frame runs.
                   PushEvents({SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND});
                   // A loop that went on running frames would run many in the time given here.
                   system = std::thread([&] {
                     while (BackgroundProbe::frames == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                     std::this_thread::sleep_for(std::chrono::milliseconds(300));
                     // Read before the foreground events go out, since frames may run again as
                     // soon as they arrive.
                     framesInTheBackground = BackgroundProbe::frames;
                     PushEvents({SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND});
                   });
                 }),
      0);
  // The join makes the other thread's write to framesInTheBackground visible here; before it,
  // reading the number would be a race.
  system.join();
  EXPECT_EQ(framesInTheBackground, 1);
  EXPECT_EQ(BackgroundProbe::focusLost, 1) << "the frame in the background sees the attention gone";
  // One frame in the background and two after the return make up the three allowed.
  EXPECT_EQ(Engine::Get().clock().frame, 3);
  // Four SDL events become two for the game: the "will" and "did" of each move are told as one.
  EXPECT_EQ(told, (std::vector<AppEvent>{AppEvent::Background, AppEvent::Foreground}));
}

TEST_F(DesktopLoopTest, LowMemoryIsPassedOnAndTerminationEndsTheLoopAfterTellingTheGame) {
  // Leaves plenty of frames, so that only the termination can end this run, and with exit code 0.
  options.frames = 100;
  std::vector<AppEvent> told;
  options.appEvent = [&](AppEvent e) { told.push_back(e); };
  ASSERT_EQ(RunDesktop(options, [] { PushEvents({SDL_APP_LOWMEMORY, SDL_APP_TERMINATING}); }), 0);
  EXPECT_EQ(told, (std::vector<AppEvent>{AppEvent::LowMemory, AppEvent::Terminating}));
  // Both events are handled before the first frame, and the terminating one ends the loop there.
  EXPECT_EQ(Engine::Get().clock().frame, 0) << "no frame after the system ended the game";
}

TEST_F(DesktopLoopTest, ThePlayersBindingsAreReadAndBadOnesLeaveTheShippedOnesInPlay) {
  fs::create_directories(config);
  for (auto [text, expected] :
       {std::pair{R"({"keys": {"E": "Jump"}})", "input bindings: the player's changes from"},
        {R"({"keys": {"Wubble": "Jump"}})", "unknown key \"Wubble\"; playing with the shipped bindings"},
        {"{not json", "bindings.json: line 1, column 3: syntax error while parsing object key"}}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loop reads it. Opening it also empties the file of the previous case.
    std::ofstream(config / "bindings.json") << text;
    // A capture of its own for each case, so a line logged for one text cannot satisfy the check
    // of the next.
    LogCapture log;
    // This key stands for no key at all; the run is only there to load the bindings, and a bad
    // file must not change its exit code.
    EXPECT_EQ(RunWithKey(SDLK_UNKNOWN), 0) << text;
    EXPECT_TRUE(log.Contains(expected)) << text;
  }
}

TEST(WindowIconTest, TheShippedIconIsShownAndAPictureThatCannotBeReadIsNamed) {
  std::string error;
  auto window = Window::Open({.width = 64, .height = 64, .hidden = true}, error);
  ASSERT_TRUE(window) << error;
  // The shipped icon is read from the real assets folder; further down a source in memory takes
  // over, holding a single file whose bytes are no image.
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  EXPECT_TRUE(window->SetIcon("icons/window.png"));
  const std::string text = "not a picture";
  Assets::SetSource(MemoryAssets({{"icons/bad.png", {text.begin(), text.end()}}}, "memory"));
  LogCapture log;
  EXPECT_FALSE(window->SetIcon("icons/bad.png"));
  EXPECT_TRUE(log.Contains("window icon icons/bad.png cannot be read"));
}

// The game in a window, twice: a new game each session, the same one again with --seed.
TEST(WindowSessionTest, EachSessionGetsItsOwnSeedAndTheLogSaysHowToReplayIt) {
  AppSandbox sandbox;
  // Runs the game for one frame and returns its log from "random seed " to the end of that line,
  // or an empty string if there is no such line. An empty seed leaves the option out. Each run
  // starts its log afresh, so the line found belongs to the run just made.
  auto seedLine = [&](const std::string& seed) {
    std::vector<std::string> args = {"--scene", "Showcase", "--frames", "1",  "--mute",
                                     "--width", "320",      "--height", "200"};
    if (!seed.empty()) args.insert(args.end(), {"--seed", seed});
    AppRun run = sandbox.Run(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::ifstream log(sandbox.stateDir() / "marksman/marksman.log");
    for (std::string line; std::getline(log, line);)
      if (line.find("random seed ") != std::string::npos) return line.substr(line.find("random seed "));
    return std::string();
  };
  std::string first = seedLine(""), second = seedLine("");
  // Without this check, a first run that logged nothing would still differ from the second and
  // pass the next line.
  EXPECT_NE(first, "");
  EXPECT_NE(first, second);
  EXPECT_NE(first.find("(--seed "), std::string::npos) << first;
  // With --seed the line is not written, so the helper comes back empty.
  EXPECT_EQ(seedLine("42"), "") << "a given seed is the player's own";
}

// The width and height a PNG file says it has, from its header; 0 by 0 for anything else.
std::pair<int, int> PngSize(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  // A missing file or one shorter than 24 bytes makes the read fail and gives 0 by 0, as does a
  // wrong signature.
  if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  // PNG stores numbers with the highest byte first, and its first chunk has the width at byte 16
  // and the height at byte 20. A width of 320 is the bytes 0, 0, 1, 64: 1 * 256 + 64.
  auto big = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  return {big(16), big(20)};
}

// A script drives the window as it drives a headless run, and the window takes the pictures it asks for;
// headless there is no picture to take.
TEST(WindowScriptTest, AScriptedWindowRunTakesThePicturesItsStepsAskFor) {
  AppSandbox sandbox;
  // Builds one script line, a JSON object ending in a newline, that saves a picture in the
  // sandbox.
  auto shot = [&](const char* name) {
    return "{\"do\": \"screenshot\", \"path\": \"" + (sandbox.dir() / name).string() + "\"}\n";
  };
  sandbox.Write("shots.jsonl", "{\"do\": \"wait_frames\", \"frames\": 2}\n" + shot("a.png") +
                                   "{\"do\": \"wait_frames\", \"frames\": 1}\n" + shot("b.png"));
  AppRun window =
      sandbox.Run({"--scene", "Showcase", "--mute", "--width", "320", "--height", "200", "--script", "shots.jsonl"});
  EXPECT_EQ(window.exitCode, 0) << window.err;
  EXPECT_EQ(PngSize(sandbox.dir() / "a.png"), std::make_pair(320, 200));
  EXPECT_EQ(PngSize(sandbox.dir() / "b.png"), std::make_pair(320, 200));
  // The same script without a window: the run must fail at the first picture, not skip it and
  // report success.
  AppRun headless = sandbox.Run({"--scene", "Showcase", "--headless", "--script", "shots.jsonl"});
  EXPECT_NE(headless.exitCode, 0);
  EXPECT_NE(headless.err.find("line 2 (screenshot): a screenshot needs the window"), std::string::npos) << headless.err;
}

TEST(WindowSettingsTest, KeptAcrossRunsAndABadFileGivesTheDefaultsWithALine) {
  fs::path folder = testing::ScratchDir() / "settings";
  fs::remove_all(folder);
  EXPECT_FALSE(WindowSettings::Load(folder).fullscreen) << "nothing stored yet";
  // Storing true first makes the checks below count: falling back to the default false cannot be
  // mistaken for the saved value.
  ASSERT_TRUE(WindowSettings{.fullscreen = true}.Save(folder));
  EXPECT_TRUE(WindowSettings::Load(folder).fullscreen);
  // A value of the wrong type, broken JSON, and an object without the field: even the last is
  // treated as a bad file.
  for (const char* bad : {"{\"fullscreen\": \"yes\"}", "[", "{}"}) {
    std::ofstream(folder / WindowSettings::kFile) << bad;
    LogCapture log;
    EXPECT_FALSE(WindowSettings::Load(folder).fullscreen) << bad;
    // Exactly one line for each bad file, so the problem is neither silent nor repeated.
    EXPECT_EQ(log.Count("window settings: "), 1) << bad;
  }
}

}  // namespace
}  // namespace mm
