// The executable as a player and a packager meet it: version, help, flag forms.
#include <gtest/gtest.h>

#include <regex>

#include "tests/testing/app_sandbox.h"

namespace mm::testing {
namespace {

// Each test runs the executable in an AppSandbox of its own and judges it from outside: the exit
// code, the two captured streams and the files the run left in the folder. Input files have to be
// written before Run, and logs, traces and stores are read after it has returned. Where later
// checks rest on a run that worked, an ASSERT on the exit code stops the test first and prints
// stderr as the reason.
TEST(AppCommandLine, VersionAndShortHelp) {
  AppSandbox sandbox;
  AppRun version = sandbox.Run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // The three literals join at compile time, so MARKSMAN_VERSION has to be a string literal. This
  // output is compared whole, newline included, while the help text is only searched.
  EXPECT_EQ(version.out, "marksman " MARKSMAN_VERSION "\n");
  AppRun help = sandbox.Run({"-h"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: marksman"), std::string::npos) << help.out;
}

// A headless run without a script plays nothing: its one line says where it stopped and why.
TEST(AppHeadless, ARunWithoutAScriptSaysWhereItStoppedAndWhy) {
  AppSandbox sandbox;
  struct Case {
    std::vector<std::string> args;
    const char* line;
  } cases[] = {{{"--frames", "3"},
                "marksman: stopped after 3 frames in the scene Lobby (--frames 3; without --script nothing plays)\n"},
               {{"--frames", "0", "--scene", "Range"},
                "marksman: stopped after 0 frames in the scene Range (--frames 0; without --script nothing plays)\n"}};
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--assets", TestAssets()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    AppRun run = sandbox.Run(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The first case names no scene and still expects Lobby, so it also pins the default scene.
    EXPECT_EQ(run.out, c.line);
  }
}

TEST(AppCommandLine, AValueJoinedWithEqualsIsTheSameAsOneAfterIt) {
  AppSandbox sandbox;
  AppRun run = sandbox.Run({"--headless", "--assets=" + TestAssets(), "--frames=2", "--seed=7", "--scene=Range",
                            "--trace=t.jsonl"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The default scene is Lobby, so finding Range in t.jsonl shows that the joined values of both
  // --scene and --trace arrived.
  EXPECT_NE(sandbox.Read("t.jsonl").find("\"Range\""), std::string::npos);
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } bad[] = {{{"--headless=yes"}, "--headless takes no value"},
             {{"--headless", "--frames="}, "--frames takes a whole number of 0 or more, not \"\""},
             {{"--headless", "--frames=2", "--frames", "3"}, "--frames is given twice"},
             {{"--headless", "--bogus=3"}, "unknown argument \"--bogus\""}};
  // The duplicate case mixes the two forms, --frames=2 and then --frames 3, which must count as
  // one flag. An empty joined value is reported as a bad number and quoted as "".
  for (const Case& c : bad) {
    AppRun r = sandbox.Run(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(AppLog, InfoLinesGoToTheLogFileWhoseFirstNamesTheBuildAndOnlyWarningsToTheTerminal) {
  AppSandbox sandbox;
  AppRun run = sandbox.Run({"--headless", "--assets", TestAssets(), "--frames", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[info]"), std::string::npos) << run.err;
  std::string log = sandbox.Read("home/.local/state/marksman/marksman.log");
  // Without a newline, find returns npos and substr takes the whole log. An empty log gives an
  // empty line, which the pattern below refuses. The closing $ allows nothing after the 40 hex
  // digits, two for each of the 20 bytes.
  std::string first = log.substr(0, log.find('\n'));
  // The build id: 20 bytes of the linker's hash, as readelf -n shows it.
  EXPECT_TRUE(std::regex_search(first, std::regex("\\[info\\] marksman " MARKSMAN_VERSION ", build [0-9a-f]{40}$")))
      << log;
}

TEST(AppLog, WithoutHomeTheStoreAndTheLogGoToTheXdgFolders) {
  AppSandbox sandbox;
  std::string xdg = sandbox.dir().string();
  // The entry "HOME=" replaces the sandbox's own HOME with an empty one, so the XDG folders alone
  // say where files go.
  AppRun run = sandbox.Run({"--headless", "--assets", TestAssets(), "--frames", "1"},
                           {"HOME=", "XDG_DATA_HOME=" + xdg + "/data", "XDG_STATE_HOME=" + xdg + "/state",
                            "XDG_CONFIG_HOME=" + xdg + "/config"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(sandbox.dir() / "data/marksman/prefs.sqlite"));
  EXPECT_TRUE(std::filesystem::exists(sandbox.dir() / "state/marksman/marksman.log"));
}

// The player turns to another window in the middle of a level and comes back to the pause dialogue.
TEST(AppFocus, LosingTheWindowsFocusInPlayPausesTheLevel) {
  AppSandbox sandbox;
  sandbox.Write("away.jsonl", R"({"do": "set_pref", "key": "GDPRPolicy", "value": 1}
{"do": "set_state", "field": "level", "value": 99}
{"do": "wait_frames", "frames": 2}
{"do": "click", "path": "/GameCanvas/ObjectiveDialogue/Panel/OK"}
{"do": "wait_frames", "frames": 2}
{"do": "window_focus", "focused": false}
{"do": "wait_frames", "frames": 1}
{"do": "window_focus", "focused": true}
{"do": "wait_until", "active": "/GameCanvas/PauseDialogue", "timeout": 1}
# no level of that number here: once resumed its clock has run out, and that screen ends the run
{"do": "click", "path": "/GameCanvas/PauseDialogue/Panel/Resume"}
{"do": "wait_until", "active": "/GameCanvas/TimeUpDialogue", "timeout": 5}
)");
  // The focus is back before the script waits for the pause dialogue, so the pause has to outlast
  // the focus loss. Leaving out --assets plays the game's own scenes.
  AppRun run = sandbox.Run({"--headless", "--scene", "GamePlay", "--script", "away.jsonl", "--trace", "t.jsonl"});
  EXPECT_EQ(run.exitCode, 0) << run.err << sandbox.Read("t.jsonl");
  EXPECT_NE(sandbox.Read("t.jsonl").find(R"("name":"GamePaused")"), std::string::npos);
}

}  // namespace
}  // namespace mm::testing
