// Hostile files and command lines through the real executable: each ends in one clear line and a
// fitting exit code, never an abort, a hang or a pass that proves nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "platform/prefs/sqlite_prefs.h"
#include "tests/testing/app_sandbox.h"

namespace mm::testing {
namespace {

namespace fs = std::filesystem;

// The lines of the trace that the log wrote as errors.
std::vector<std::string> TraceErrors(const std::string& trace) {
  std::vector<std::string> errors;
  std::istringstream in(trace);
  // A line that is not JSON makes parse throw and fails the test, so even a run that ends in an
  // error must leave a trace of whole lines.
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    if (j["kind"] == "log" && j["data"]["level"] == "error") errors.push_back(j["data"]["text"]);
  }
  return errors;
}

// `from` is replaced by `to` in the file's shipped text; with no `from` the whole file becomes `to`.
struct HostileFile {
  const char* name;
  // This also decides how the run is driven: the game's assets run for 30 frames, the test scenes
  // run the one-step press script.
  bool gameAssets;  // else the test scenes
  const char* file;
  // Must not be null, as its first character is read to choose between the two ways. The first
  // place where it occurs in the file is the one replaced.
  const char* from;
  std::string to;
  int exitCode;
  // The test adds the "marksman: " in front and the newline behind. As this is a regular
  // expression, brackets and plus signs meant literally need a backslash.
  const char* stderrLine;  // a pattern for the one line on stderr, or "" for none
  const char* traceError;  // a pattern for the one error line of the trace, or "" for none
};

class HostileFileRun : public ::testing::TestWithParam<HostileFile> {
 protected:
  // Copies the whole asset tree into the sandbox and damages one file there, so the shipped assets
  // stay as they are. The returned root must be passed with --assets, or the run would not see the
  // damaged copy.
  fs::path CopyAssets() {
    fs::path root = sandbox.dir() / "assets";
    fs::copy(GetParam().gameAssets ? MARKSMAN_ASSETS_DIR : TestAssets(), root, fs::copy_options::recursive);
    std::string text = sandbox.Read("assets/" + std::string(GetParam().file));
    if (*GetParam().from) {
      size_t at = text.find(GetParam().from);
      // If the shipped file changes and the text is gone, this names the missing text; replace
      // then throws because npos lies past the end, so the case cannot run on with an undamaged
      // file.
      EXPECT_NE(at, std::string::npos) << GetParam().from;
      text.replace(at, std::strlen(GetParam().from), GetParam().to);
    } else {
      text = GetParam().to;
    }
    sandbox.Write("assets/" + std::string(GetParam().file), text);
    return root;
  }
  AppSandbox sandbox;
};

TEST_P(HostileFileRun, EndsWithOneLineNamingFileAndPlace) {
  const HostileFile& c = GetParam();
  // Pressing a button is what brings the input settings into use: the expected message of that
  // case blames step 1, the press.
  sandbox.Write("press.jsonl", "{\"do\": \"press\", \"button\": \"Fire\"}\n");
  std::vector<std::string> args = {"--headless", "--assets", CopyAssets().string(), "--trace", "trace.jsonl",
                                   "--prefs", "prefs.db"};
  if (!c.gameAssets) args.insert(args.end(), {"--script", "press.jsonl"});
  else args.insert(args.end(), {"--frames", "30"});
  AppRun run = sandbox.Run(args);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  if (*c.stderrLine) {
    // regex_match has to cover all of stderr, and a dot does not match a newline, so a second line
    // of output fails the case.
    EXPECT_TRUE(std::regex_match(run.err, std::regex(std::string("marksman: ") + c.stderrLine + "\n"))) << run.err;
  } else {
    EXPECT_EQ(run.err, "");
  }
  std::string trace = sandbox.Read("trace.jsonl");
  auto errors = TraceErrors(trace);
  if (*c.traceError) {
    // Stops the test when the count is wrong, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << trace;
    EXPECT_TRUE(std::regex_match(errors[0], std::regex(c.traceError))) << errors[0];
  }
  // The pattern for the broken key ends in a loose ".*", which would accept a message that quotes
  // the key. This search of stderr and trace together is what rules that out.
  EXPECT_EQ((run.err + trace).find("SECRET"), std::string::npos) << "a key from the settings reached the log";
}

// 1e999 is beyond the largest double, about 1.8e308, and the column in the message is that of the
// number's first character. In the deep scene the text before the brackets is 12 characters long,
// so the 256th bracket stands in column 12 + 256 = 268; with the outer object it opens level 257,
// one over the limit. Broken scenes, templates and input settings end the run with 1, while broken
// ad settings leave the exit code at 0 and show up as an error in the trace.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileFileRun,
    ::testing::Values(
        HostileFile{"StartSceneNumberTooLarge", true, "scenes/Splash.json", "\"objects\": [", "\"objects\": [-1e999, ", 1,
                "scenes/Splash.json: line 2, column 15: a number too large to hold", ""},
        HostileFile{"StartSceneTooDeep", true, "scenes/Splash.json", "", "{\"objects\": " + std::string(100000, '['), 1,
                "scenes/Splash.json: line 1, column 268: lists and objects nested more than 256 levels deep", ""},
        HostileFile{"TemplateNumberTooLarge", true, "templates/Adsmanager.json", "\"name\": \"Adsmanager\",",
                "\"name\": \"Adsmanager\", \"layer\": 1e999,", 1,
                "scene \"Splash\" not loaded: scenes/Splash.json: object /Adsmanager: template \"Adsmanager\": "
                "templates/Adsmanager.json: line 2, column 34: a number too large to hold",
                ""},
        HostileFile{"AdSettingsNumberTooLarge", true, "settings/ads.json", "\"FB_BannerAdViewPosition\": 1,",
                "\"FB_BannerAdViewPosition\": 1e999,", 0, "",
                "settings/ads.json: line 2, column 30: a number too large to hold; the ad manager keeps its own settings"},
        HostileFile{"AdSettingsBrokenAtTheKey", true, "settings/ads.json", "\"applovinAndroidKey\": \"\",",
                "\"applovinAndroidKey\": \"sk-SECRET-4242,", 0, "",
                "settings/ads.json: line [0-9]+, column [0-9]+: syntax error while parsing value - invalid string: "
                "control character U\\+000A \\(LF\\) must be escaped.*; the ad manager keeps its own settings"},
        HostileFile{"InputSettingsNumberTooLarge", false, "settings/input.json", "\"sensitivity\": 3",
                "\"sensitivity\": 3e999", 1,
                "script failed at line 1 \\(press\\): input: settings/input.json: line 1, column 67: a number too large to hold",
                ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The ad networks' credentials in the settings never reach the trace, its tree dump, the log or the
// terminal, however they are written.
struct SecretSetting {
  const char* name;
  const char* setting;
  std::string value;  // as JSON
  bool read;          // else refused with one error line
};

class SecretSettingRun : public ::testing::TestWithParam<SecretSetting> {};

TEST_P(SecretSettingRun, NeverShown) {
  const SecretSetting& c = GetParam();
  AppSandbox sandbox;
  fs::path root = sandbox.dir() / "assets";
  fs::copy(MARKSMAN_ASSETS_DIR, root, fs::copy_options::recursive);
  std::string settings = sandbox.Read("assets/settings/ads.json");
  const std::string key = nlohmann::json(c.setting).dump() + ": ";
  size_t at = settings.find(key + "\"\"");
  ASSERT_NE(at, std::string::npos) << key;
  settings.replace(at, key.size() + 2, key + c.value);
  sandbox.Write("assets/settings/ads.json", settings);
  sandbox.Write("dump.jsonl", "{\"do\": \"wait_frames\", \"frames\": 5}\n{\"do\": \"dump\", \"what\": \"tree\"}\n");
  AppRun run =
      sandbox.Run({"--headless", "--assets", root.string(), "--script", "dump.jsonl", "--trace", "trace.jsonl"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::string trace = sandbox.Read("trace.jsonl");
  EXPECT_EQ(TraceData(trace, "dump").size(), 1u);
  EXPECT_EQ(TraceErrors(trace).size(), c.read ? 0u : 1u) << trace.substr(0, 2000);
  for (const std::string& where : {run.out, run.err, trace})
    EXPECT_EQ(where.find("SECRET"), std::string::npos) << where.substr(0, 4000);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SecretSettingRun,
    ::testing::Values(
        SecretSetting{"SignatureAsText", "chartboost_Android_App_Signature", "\"sig-SECRET-77\"", true},
        SecretSetting{"SignatureAsAList", "chartboost_Android_App_Signature", "[\"sig-SECRET-77\"]", false},
        SecretSetting{"SignatureAsAnObject", "chartboost_Android_App_Signature", "{\"sig\": \"SECRET-77\"}", false},
        SecretSetting{"SdkKeyAsText", "applovinAndroidKey", "\"sk-SECRET-4242\"", true},
        SecretSetting{"SdkKeyAsAList", "applovinAndroidKey", "[\"sk-SECRET-4242\"]", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Under a umask that takes nothing away, the folders the game makes and the files in them are still for
// the player's account alone: the store holds the player's progress, the log what the player did.
TEST(PrivateFiles, OurFoldersAndFilesAreThePlayersAloneUnderAnyUmask) {
  AppSandbox sandbox;
  mode_t before = umask(0);
  AppRun run = sandbox.Run({"--headless", "--assets", TestAssets(), "--frames", "3"});
  umask(before);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const fs::path home = sandbox.dir() / "home";
  auto mode = [](const fs::path& p) { return static_cast<int>(fs::status(p).permissions() & fs::perms::all); };
  for (const char* folder :
       {"", ".local", ".local/share", ".local/share/marksman", ".local/state", ".local/state/marksman"})
    EXPECT_EQ(mode(home / folder), 0700) << folder;
  for (const char* file : {".local/share/marksman/prefs.sqlite", ".local/state/marksman/marksman.log"}) {
    ASSERT_TRUE(fs::exists(home / file)) << file;
    EXPECT_EQ(mode(home / file), 0600) << file;
  }
  for (const auto& entry : fs::directory_iterator(home / ".local/share/marksman"))
    EXPECT_EQ(mode(entry.path()), 0600) << entry.path();
}

// Two copies on one store, as two processes: the second shows the player's real progress, saves none of
// its own, and a scripted run of it fails saying so; the first copy's progress is untouched.
TEST(TwoCopies, TheSecondShowsTheRealProgressAndAScriptedRunOfItThatCouldNotSaveFails) {
  AppSandbox sandbox;
  const fs::path store = sandbox.dir() / "store.db";
  auto first = OpenSqlitePrefs(store.string());
  ASSERT_EQ(first.status, PrefsOpenStatus::Created);
  first.backend->Set("coins", 777);
  sandbox.Write("buy.jsonl",
                "{\"do\": \"dump\", \"what\": \"prefs\"}\n"
                "{\"do\": \"dump\", \"what\": \"tree\"}\n"
                "{\"do\": \"set_pref\", \"key\": \"coins\", \"value\": 5}\n");
  AppRun run = sandbox.Run({"--headless", "--assets", TestAssets(), "--prefs", "store.db", "--script", "buy.jsonl",
                            "--trace", "trace.jsonl"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "marksman: the run's progress could not be saved: 1 changes of this run are not saved (another "
            "copy of the game holds the store)\n");
  auto dumps = TraceData(sandbox.Read("trace.jsonl"), "dump");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["value"]["coins"], 777);
  // The player is told on the screen, above the game, by the in-use line of the texts.
  const std::string shown = dumps[1]["value"]["persistent"].dump();
  EXPECT_NE(shown.find("\"key\":\"notice.save_in_use\""), std::string::npos) << shown.substr(0, 2000);
  EXPECT_EQ(first.backend->Get("coins"), PrefValue(777));
}

// A file-size limit as a full disk at start: the game is not killed by the limit's signal, shows the
// intact store, and a scripted run that could not save what it set fails with the reason.
TEST(FullDisk, AtStartTheStoreIsReadAndAScriptedRunThatCouldNotSaveFails) {
  AppSandbox sandbox;
  const fs::path store = sandbox.dir() / "store.db";
  OpenSqlitePrefs(store.string()).backend->Set("coins", 1000);
  sandbox.Write("set.jsonl",
                "{\"do\": \"dump\", \"what\": \"prefs\"}\n"
                "{\"do\": \"set_pref\", \"key\": \"coins\", \"value\": 5}\n");
  // The limit is the game's alone: what it says goes through a pipe to a writer without one.
  const std::string command = "cd " + sandbox.dir().string() + " && (ulimit -f 0; HOME=" + sandbox.dir().string() +
                              " " + MARKSMAN_APP_PATH + " --headless --assets " + TestAssets() +
                              " --prefs store.db --script set.jsonl 2>&1; echo \"exit $?\") | cat >said.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string said = sandbox.Read("said.txt");
  EXPECT_NE(said.find("\nexit 1\n"), std::string::npos) << said << "(153 is killed by the limit's signal)";
  EXPECT_NE(said.find("its progress is read, and this run's changes are kept in memory until it can be"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("marksman: the run's progress could not be saved: 1 changes of this run are not saved (the store "
                      "cannot be written: "),
            std::string::npos)
      << said;
  EXPECT_EQ(OpenSqlitePrefs(store.string()).backend->Get("coins"), PrefValue(1000));
}

struct HostileCommandLine {
  const char* name;
  std::vector<std::string> args;
  // In the cases below 2 stands for a command line that is refused, and 1 for a run whose trace
  // cannot be written.
  int exitCode;
  // Compared as plain text, unlike the patterns of HostileFile, so nothing needs escaping; the
  // prefix and the newline are added by the test.
  const char* line;
};

class HostileCommandLineRun : public ::testing::TestWithParam<HostileCommandLine> {};

TEST_P(HostileCommandLineRun, EndsWithOneLineAndItsExitCode) {
  AppSandbox sandbox;
  sandbox.Write("overflow.jsonl", "{\"do\": \"wait_seconds\", \"seconds\": 1e999}\n");
  sandbox.Write("wait.jsonl", "{\"do\": \"wait_seconds\", \"seconds\": 0.5}\n");
  const char elf[] = "\x7f" "ELF\0\0\x01";
  sandbox.Write("binary.jsonl", "{\"do\": \"wait_frames\", \"frames\": 1}\n" + std::string(elf, sizeof elf - 1));
  fs::create_directories(sandbox.dir() / "folder");
  fs::create_directories(sandbox.dir() / "empty");
  ASSERT_EQ(mkfifo((sandbox.dir() / "fifo").c_str(), 0600), 0);
  std::vector<std::string> args = {"--headless"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  if (std::find(args.begin(), args.end(), "--assets") == args.end()) args.insert(args.end(), {"--assets", TestAssets()});
  AppRun run = sandbox.Run(args);
  EXPECT_EQ(run.exitCode, GetParam().exitCode);
  EXPECT_EQ(run.err, std::string("marksman: ") + GetParam().line + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileCommandLineRun,
    ::testing::Values(
        HostileCommandLine{"ScriptNumberTooLarge", {"--script", "overflow.jsonl"}, 2,
                       "--script: overflow.jsonl:1: not valid JSON at column 35: a number too large to hold"},
        HostileCommandLine{"FrameTimeTooShortToEverReachAWait", {"--frame-time", "1e-45", "--script", "wait.jsonl"}, 2,
                       "--frame-time takes seconds from 0.001 to 1, not \"1e-45\""},
        HostileCommandLine{"StoreIsAPipe", {"--prefs", "fifo", "--frames", "1"}, 2, "--prefs: fifo is not a file"},
        HostileCommandLine{"ScriptIsAFolder", {"--script", "folder"}, 2, "--script: folder: is a folder, not a file"},
        HostileCommandLine{"ScriptIsAPipe", {"--script", "fifo"}, 2, "--script: fifo: is a pipe, not a file"},
        HostileCommandLine{"ScriptIsAnEndlessDevice", {"--script", "/dev/zero"}, 2,
                       "--script: /dev/zero: is a device, not a file"},
        HostileCommandLine{"ScriptHoldsBinary", {"--script", "binary.jsonl"}, 2,
                       "--script: binary.jsonl: holds binary data, not text"},
        HostileCommandLine{"SceneIsAPath", {"--scene", "../build"}, 2, "--scene takes the name of a scene, not \"../build\""},
        HostileCommandLine{"SceneIsAFolderPath", {"--scene", "/etc/passwd"}, 2,
                       "--scene takes the name of a scene, not \"/etc/passwd\""},
        HostileCommandLine{"AssetsFolderIsEmpty", {"--assets", "empty"}, 2, "no game data in empty: it has no build.json"},
        HostileCommandLine{"TraceCannotBeWritten", {"--trace", "/dev/full", "--frames", "3"}, 1,
                       "cannot write the trace to /dev/full: No space left on device"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mm::testing
