// The real executable, driven by scripts on the test scenes: traces, determinism, failing steps and
// the command line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/testing/app_sandbox.h"
#include "tests/testing/case_name.h"

namespace mm::testing {
namespace {

// Scripts go in as JSON lines, the executable plays them without a window, and the trace it writes
// is parsed back and searched for what happened and in which frame. The fixture keeps one sandbox
// for a test and uses the same script and trace names for each run, so a test that compares two
// runs has to read the first trace before it starts the second. Some checks use the raw trace text
// instead, where key order or exact bytes matter. Failing steps are expected to exit with 1 and
// bad command lines with 2, and both kinds are listed as parameters.
std::vector<nlohmann::json> TraceLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Gives the first line of that kind whose data holds the value under the key, or nullptr. The
// pointer leads into the caller's vector, so that vector has to stay alive and unchanged while it
// is used. A line without the key counts as null there, so it matches no ordinary value. Lines
// need both "kind" and "data".
const nlohmann::json* FindLine(const std::vector<nlohmann::json>& lines, const std::string& kind,
                               const std::string& key, const nlohmann::json& value) {
  for (const auto& l : lines)
    if (l["kind"] == kind && l["data"].value(key, nlohmann::json()) == value) return &l;
  return nullptr;
}

// Counts newline characters, so a last line without one is left out: "a\nb" gives 1.
int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// GoogleTest builds a new fixture for each test, so files last from run to run within a test but
// do not pass to the next one.
class AutomationRun : public ::testing::Test {
 protected:
  // The extra arguments come after the fixed ones and can add flags, but must not repeat one
  // already here: the executable refuses a flag given twice.
  AppRun RunScript(const std::string& script, std::vector<std::string> extra = {}) {
    sandbox.Write("script.jsonl", script);
    std::vector<std::string> args = {"--headless", "--assets", TestAssets(), "--script", "script.jsonl",
                                     "--trace", "trace.jsonl"};
    args.insert(args.end(), extra.begin(), extra.end());
    return sandbox.Run(args);
  }
  // The same on the game's own scenes, from the start scene.
  AppRun RunGameScript(const std::string& script, std::vector<std::string> extra = {}) {
    sandbox.Write("script.jsonl", script);
    std::vector<std::string> args = {"--headless", "--script", "script.jsonl", "--trace", "trace.jsonl"};
    args.insert(args.end(), extra.begin(), extra.end());
    return sandbox.Run(args);
  }
  // Parses the file as it stands after the latest run. Keep the result in a variable before
  // calling FindLine on it, or the pointer found would outlive the lines.
  std::vector<nlohmann::json> Trace() { return TraceLines(sandbox.Read("trace.jsonl")); }
  AppSandbox sandbox;
};

// The waits fix the frames the test below expects: the call comes at frame 2, the click at frame
// 3, and the state dump after 30 more, at frame 33. A wait added or removed here shifts those
// numbers.
constexpr const char* kTour = R"(# a tour of the lobby
{"do": "wait_frames", "frames": 2}
{"do": "call", "path": "/Canvas/Controller", "operation": "NextGun"}
{"do": "press", "button": "Fire"}
{"do": "axis", "name": "Mouse X", "value": -0.5}
{"do": "wait_frames", "frames": 1}
{"do": "release", "button": "Fire"}
{"do": "key_down", "key": "Escape"}
{"do": "click", "path": "/Canvas/Next/Label"}
{"do": "set_pref", "key": "totalCoins", "value": 500}
{"do": "dump", "what": "prefs"}
{"do": "wait_seconds", "seconds": 0.5}
{"do": "dump", "what": "state"}
{"do": "wait_until", "scene": "Lobby"}
{"do": "dump", "what": "tree"}
)";

TEST_F(AutomationRun, ScriptDrivesTheGameAndTheTraceShowsWhatHappenedWhen) {
  AppRun run = RunScript(kTour);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "") << "the log stays off stderr while a trace is written";
  auto lines = TraceLines(sandbox.Read("trace.jsonl"));
  ASSERT_FALSE(lines.empty());

  const auto* scene = FindLine(lines, "scene", "name", "Lobby");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ((*scene)["frame"], 0);
  EXPECT_EQ((*scene)["data"]["index"], 0);

  std::vector<int> raisedAt;
  for (const auto& l : lines)
    if (l["kind"] == "event" && l["data"]["name"] == "NextGun") raisedAt.push_back(l["frame"]);
  EXPECT_EQ(raisedAt, (std::vector<int>{2, 3})) << "the call before frame 3, the click on the button's label before frame 4";
  // FindLine returns the earlier of the two events, the one at frame 2: 2/60 s, written with six
  // decimals as 0.033333. The rounding in the trace is therefore part of what is checked.
  EXPECT_DOUBLE_EQ(FindLine(lines, "event", "name", "NextGun")->at("time").get<double>(), 0.033333);

  const auto* prefs = FindLine(lines, "dump", "what", "prefs");
  ASSERT_NE(prefs, nullptr);
  // The whole store is compared, so any key besides totalCoins would fail here.
  EXPECT_EQ((*prefs)["data"]["value"], nlohmann::json({{"totalCoins", 500}}));

  const auto* state = FindLine(lines, "dump", "what", "state");
  ASSERT_NE(state, nullptr);
  EXPECT_EQ((*state)["frame"], 33) << "half a second of game time is 30 frames of 1/60 s";
  EXPECT_EQ((*state)["data"]["value"]["level"], 3) << "the scene's Constants ran its start";

  const auto* tree = FindLine(lines, "dump", "what", "tree");
  ASSERT_NE(tree, nullptr);
  // The indexes below follow the order of objects in the test scene. Putting a new object ahead of
  // these, or a child before the Dialogue, means changing them.
  const auto& objects = (*tree)["data"]["value"]["objects"];
  ASSERT_EQ(objects.size(), 4u);
  EXPECT_EQ(objects[1]["children"][5]["name"], "Dialogue");
  EXPECT_EQ(objects[1]["children"][5]["active"], false);
  // The component is compared as a whole, so an added field fails the check, but the order of its
  // keys does not matter.
  EXPECT_EQ(objects[0]["components"][0], nlohmann::json({{"type", "_Constants"}, {"enabled", true}, {"levelnumber", 3}}));

  EXPECT_EQ(lines.back()["kind"], "end");
  EXPECT_EQ(lines.back()["data"]["result"], "passed");
}

TEST_F(AutomationRun, EveryLineCarriesFrameTimeKindAndDataInThatOrder) {
  ASSERT_EQ(RunScript(kTour).exitCode, 0);
  // This works on the raw text because nlohmann::json sorts its keys when parsing, which would
  // lose the order being tested.
  std::istringstream in(sandbox.Read("trace.jsonl"));
  for (std::string line; std::getline(in, line);) {
    // Starting rfind at position 0 lets it match only at the front of the line, which makes it a
    // prefix test.
    EXPECT_EQ(line.rfind("{\"frame\":", 0), 0u) << line;
    EXPECT_LT(line.find(",\"time\":"), line.find(",\"kind\":")) << line;
    EXPECT_LT(line.find(",\"kind\":"), line.find(",\"data\":")) << line;
  }
}

TEST_F(AutomationRun, SameSeedAndScriptGiveTheSameTraceByteForByte) {
  ASSERT_EQ(RunScript(kTour, {"--seed", "7"}).exitCode, 0);
  // The copy is taken now because the next run writes to the same trace.jsonl.
  std::string first = sandbox.Read("trace.jsonl");
  ASSERT_EQ(RunScript(kTour, {"--seed", "7"}).exitCode, 0);
  EXPECT_EQ(sandbox.Read("trace.jsonl"), first);
  // Two empty or nearly empty traces would also be equal; this makes sure there was something to
  // compare.
  EXPECT_GT(LineCount(first), 10);
}

struct FailingStep {
  const char* step;
  const char* message;
  friend void PrintTo(const FailingStep& f, std::ostream* os) { *os << f.step; }
};

// AutomationRun already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class FailingStepRun : public AutomationRun, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(FailingStepRun, ExitsWithOneAndOneLineNamingTheStepAndWhy) {
  AppRun run = RunScript(std::string("{\"do\": \"wait_frames\", \"frames\": 1}\n") + GetParam().step +
                         "\n{\"do\": \"dump\", \"what\": \"prefs\"}\n");
  EXPECT_EQ(run.exitCode, 1);
  // The whole of stderr is compared, so a second line or a stray log message fails the test too.
  EXPECT_EQ(run.err, std::string("marksman: script failed at line 2 ") + GetParam().message + "\n");
  auto lines = TraceLines(sandbox.Read("trace.jsonl"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["data"]["result"], "failed");
  EXPECT_EQ(FindLine(lines, "dump", "what", "prefs"), nullptr) << "no step runs after the failed one";
}

// The clicks fail for different reasons: the target is locked, covered, inactive or on no canvas.
// Two objects sharing the path /Twin are an error for call and wait_until alike, and wait_until
// reports that instead of a timeout. The other waits carry short timeouts, which the message
// repeats.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FailingStepRun,
    ::testing::Values(
        FailingStep{R"({"do": "call", "path": "/Canvas/Nope", "operation": "NextGun"})",
                    "(call): no object at /Canvas/Nope"},
        FailingStep{R"({"do": "call", "path": "/Twin", "operation": "NextGun"})",
                    "(call): /Twin is ambiguous: 2 objects have that path"},
        FailingStep{R"({"do": "call", "path": "/Canvas/Controller", "operation": "NextGun", "argument": 3})",
                    "(call): NextGun takes no argument, not 3"},
        FailingStep{R"({"do": "call", "path": "/Canvas/Controller", "operation": "Fly"})",
                    "(call): no component of /Canvas/Controller has an operation Fly"},
        FailingStep{R"({"do": "click", "path": "/Canvas/Locked"})", "(click): /Canvas/Locked is not interactable"},
        FailingStep{R"({"do": "click", "path": "/Canvas/Covered"})",
                    "(click): the click on /Canvas/Covered went to /Canvas/Cover, which covers it"},
        FailingStep{R"({"do": "click", "path": "/Canvas/Dialogue/Yes"})", "(click): /Canvas/Dialogue/Yes is not active"},
        FailingStep{R"({"do": "click", "path": "/State"})", "(click): /State is on no canvas"},
        FailingStep{R"({"do": "press", "button": "Fier"})",
                    "(press): input: no button named \"Fier\" in settings/input.json"},
        FailingStep{R"({"do": "wait_until", "active": "/Canvas/Dialogue/Yes", "timeout": 0.25})",
                    "(wait_until): timed out after 0.25 s: /Canvas/Dialogue/Yes is not active"},
        FailingStep{R"({"do": "wait_until", "active": "/Twin", "timeout": 0.25})",
                    "(wait_until): /Twin is ambiguous: 2 objects have that path"},
        FailingStep{R"({"do": "wait_until", "scene": "Range", "timeout": 0.5})",
                    "(wait_until): timed out after 0.5 s: the active scene is \"Lobby\", not \"Range\""}),
    NamedBy([](const FailingStep& f) { return f.message; }));

// The consent buttons close their own dialogue: the click is judged on what it hit, before it went in.
TEST_F(AutomationRun, TheConsentButtonsOfTheStartSceneTakeAClickAndTheGameGoesOn) {
  // The first element spells out std::pair and the second takes its type from it. Both runs share
  // the sandbox, and the second needs the dialogue open again, so the first answer must not carry
  // over.
  for (auto [button, stored] : {std::pair{"Agree", 1}, {"Refuse", 0}}) {
    AppRun run = RunGameScript(std::string(R"({"do": "wait_frames", "frames": 1}
{"do": "click", "path": "/Adsmanager/GDPRDialoge/Dialog/)") + button + R"("}
{"do": "dump", "what": "prefs"}
{"do": "wait_until", "scene": "MainMenu"})");
    ASSERT_EQ(run.exitCode, 0) << button << ": " << run.err;
    auto lines = Trace();
    const auto* prefs = FindLine(lines, "dump", "what", "prefs");
    ASSERT_NE(prefs, nullptr);
    // No wait step stands between the click and the dump, so the answer has to be in the store as
    // soon as the click has been handled.
    EXPECT_EQ((*prefs)["data"]["value"]["GDPRPolicy"], stored) << button;
    EXPECT_NE(FindLine(lines, "scene", "name", "MainMenu"), nullptr) << button;
  }
}

// The start scene held still, then handed over: time scale, the objects kept across loads, a call with a
// network by name.
constexpr const char* kStartScene = R"({"do": "wait_frames", "frames": 1}
{"do": "click", "path": "/Adsmanager/GDPRDialoge/Dialog/Agree"}
{"do": "time_scale", "value": 0}
{"do": "wait_frames", "frames": 300}
{"do": "dump", "what": "tree"}
{"do": "time_scale", "value": 1}
{"do": "set_field", "path": "/Adsmanager", "component": "AdsManager", "field": "levelsBeforeFirstInterstitial", "value": 0}
{"do": "call", "path": "/Adsmanager", "operation": "Show_Priority_InterStitialAd", "argument": "Korvo"}
{"do": "wait_until", "scene": "MainMenu", "timeout": 4}
)";

TEST_F(AutomationRun, OnTheStartSceneTimeStandsStillTheKeptObjectsAreDumpedAndANetworkIsCalledByName) {
  AppRun run = RunGameScript(kStartScene);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto lines = Trace();
  const auto* tree = FindLine(lines, "dump", "what", "tree");
  ASSERT_NE(tree, nullptr);
  // At normal speed the 300 frames would be 5 s, longer than the 3 s the hand-over takes, so still
  // being in Splash shows that a time scale of 0 holds that delay.
  EXPECT_EQ((*tree)["data"]["value"]["scene"], "Splash") << "the hand-over waits in game time";
  const auto& kept = (*tree)["data"]["value"]["persistent"];
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept[0]["name"], "Adsmanager");
  std::map<std::string, bool> children;
  for (const auto& child : kept[0]["children"]) children[child["name"]] = child["active"];
  // The count has to come before the lookup: operator[] adds a missing name with the value false,
  // which the next check would accept as a closed dialogue.
  EXPECT_EQ(children.count("GDPRDialoge"), 1u);
  EXPECT_FALSE(children["GDPRDialoge"]) << "answered";
  EXPECT_EQ(children.count("NativeAdPanel"), 1u);

  const auto* show = FindLine(lines, "ad_call", "placement", "video");
  ASSERT_NE(show, nullptr) << "Korvo's interstitial was asked for first";
  EXPECT_EQ((*show)["data"]["call"], "show");
  const auto* loaded = FindLine(lines, "scene", "name", "MainMenu");
  ASSERT_NE(loaded, nullptr);
  // One frame before the click, 300 held still and 3 × 60 = 180 of running time make 481. It is a
  // lower bound, so a later load passes and an earlier one fails.
  EXPECT_GE((*loaded)["frame"].get<int>(), 1 + 300 + 180) << "3 s of game time after the time scale came back";
}

// No --seed is given here, so the run without one has to repeat as well.
TEST_F(AutomationRun, ARunOfTheGameItselfGivesTheSameTraceByteForByte) {
  ASSERT_EQ(RunGameScript(kStartScene).exitCode, 0);
  std::string first = sandbox.Read("trace.jsonl");
  ASSERT_EQ(RunGameScript(kStartScene).exitCode, 0);
  EXPECT_EQ(sandbox.Read("trace.jsonl"), first);
  // Without an ad callback in the text, the equality above would say nothing about the order and
  // timing of the networks' answers.
  EXPECT_NE(first.find("\"ad_callback\""), std::string::npos) << "the networks' answers are in it";
}

TEST_F(AutomationRun, AClickOnTheMainMenusPlayIsHeardInTheTrace) {
  AppRun run = RunGameScript(R"({"do": "wait_frames", "frames": 1}
{"do": "click", "path": "/Adsmanager/GDPRDialoge/Dialog/Agree"}
{"do": "wait_until", "scene": "MainMenu"}
{"do": "wait_frames", "frames": 1}
{"do": "click", "path": "/Canvas/MenuCard/Play"}
{"do": "wait_until", "scene": "GunSelection"})");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto lines = Trace();
  const auto* click = FindLine(lines, "step", "line", 5);
  const auto* sound = FindLine(lines, "sound", "clip", "ui_click");
  ASSERT_NE(click, nullptr);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ((*sound)["data"]["object"], "/Menu");
  EXPECT_EQ((*sound)["frame"], (*click)["frame"]) << "heard as the click lands";
}

// The level screen set up from the game state a script gave, then run out at twenty times the speed.
TEST_F(AutomationRun, OnTheLevelScreenTheStateSetsUpTheLevelAndTheWaitsSeeItsEnd) {
  // The mode and the level are set before the first wait, so the level is built from them. The
  // state is dumped ahead of the change of speed, while the clock has barely moved.
  AppRun run = RunGameScript(R"({"do": "set_state", "field": "ModeSelected", "value": "bulletmode"}
{"do": "set_state", "field": "level", "value": 2}
{"do": "wait_frames", "frames": 2}
{"do": "dump", "what": "state"}
{"do": "time_scale", "value": 20}
{"do": "wait_until", "event": "GameFailed", "timeout": 15}
{"do": "wait_until", "state": "timeUp", "equals": true, "timeout": 1})",
                             {"--scene", "GamePlay"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto lines = Trace();
  const auto* state = FindLine(lines, "dump", "what", "state");
  ASSERT_NE(state, nullptr);
  const auto& value = (*state)["data"]["value"];
  EXPECT_EQ(value["level"], 2);
  EXPECT_EQ(value["ModeSelected"], "bulletmode");
  // The two counts are compared with each other rather than with a number, so the check holds if
  // the level gets more or fewer targets.
  EXPECT_EQ(value["numberofBullets"], value["totalEnemies"]) << "the bullet challenge: a bullet a target";
  EXPECT_EQ(value["constSelectedGunType"], "Pistol");
  EXPECT_NE(FindLine(lines, "event", "name", "GameFailed"), nullptr);
}

// A run begun in a later scene with the consent already given stays there: the start scene's delayed
// hand-over (the next scene, the first banner) is not for it.
TEST_F(AutomationRun, AStartSceneOnTheCommandLineIsNotHandedOverLater) {
  struct Case {
    const char* scene;
    const char* firstStep;
  };
  // The two scenes need different first steps: GamePlay opens with an objective dialogue that has
  // to be closed, while MainMenu just lets a frame pass.
  for (auto [scene, firstStep] : {Case{"MainMenu", R"({"do": "wait_frames", "frames": 1})"},
                                  Case{"GamePlay", R"({"do": "click", "path": "/GameCanvas/ObjectiveDialogue/Panel/OK"})"}}) {
    SCOPED_TRACE(scene);
    // The consent is stored by the first step, before any frame has run. The closing 6 s are
    // longer than the start scene's 3 s delay, so a hand-over that wrongly ran would show up in
    // the trace.
    AppRun run = RunGameScript(std::string(R"({"do": "set_pref", "key": "GDPRPolicy", "value": 1}
{"do": "wait_frames", "frames": 2}
)") + firstStep + R"(
{"do": "wait_seconds", "seconds": 6})",
                               {"--scene", scene});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> scenes;
    for (const auto& l : Trace()) {
      if (l["kind"] == "scene") scenes.push_back(l["data"]["name"]);
      // Banners are checked for GamePlay alone. An ad_call line without a format reads as an empty
      // string here and is passed over.
      if (l["kind"] == "ad_call" && l["data"].value("format", "") == "banner" && std::string(scene) == "GamePlay") {
        EXPECT_NE(l["data"].value("call", ""), "show") << "a banner over the level: " << l.dump();
      }
    }
    // The list has to hold exactly the one scene asked for, so loading it a second time fails as
    // surely as moving on to another.
    EXPECT_EQ(scenes, std::vector<std::string>{scene});
  }
}

// The ad test screen's banner buttons: where each banner went is in its lines.
TEST_F(AutomationRun, OnTheAdTestScreenBannerLinesCarryTheirPosition) {
  AppRun run = RunGameScript(R"({"do": "wait_frames", "frames": 1}
{"do": "click", "path": "/Adsmanager/GDPRDialoge/Dialog/Agree"}
{"do": "wait_seconds", "seconds": 1.5}
{"do": "click", "path": "/AdsTestCanvas/ShowKorvoBanner"}
{"do": "click", "path": "/AdsTestCanvas/ShowFBBanner"}
{"do": "wait_frames", "frames": 2})",
                             {"--scene", "AdsTest"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto lines = Trace();
  // Korvo's button is clicked before the other one, and FindLine takes the first line that sets a
  // position.
  const auto* korvo = FindLine(lines, "ad_call", "call", "set_banner_position");
  ASSERT_NE(korvo, nullptr);
  EXPECT_EQ((*korvo)["data"]["position"], "TopCenter");
  // Counting the shows keeps the loop from passing on a trace that has no banner in it.
  int shows = 0;
  for (const auto& l : lines)
    if (l["kind"] == "ad_call" && l["data"]["call"] == "show" && l["data"].value("format", "") == "banner") {
      ++shows;
      EXPECT_TRUE(l["data"].contains("position")) << l.dump();
    }
  EXPECT_GT(shows, 0);
}

// An answer before any component has started (only a script can be that quick) still opens the menu once.
TEST_F(AutomationRun, AConsentAnswerBeforeTheFirstFrameOpensTheMenuOnce) {
  AppRun run = RunGameScript(R"({"do": "click", "path": "/Adsmanager/GDPRDialoge/Dialog/Agree"}
{"do": "wait_until", "scene": "MainMenu"}
{"do": "wait_seconds", "seconds": 5})");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto lines = Trace();
  EXPECT_NE(FindLine(lines, "scene", "name", "MainMenu"), nullptr);
  // The test takes a GunSelection scene as the mark of a second hand-over. The script waits 5 s in
  // the menu, longer than the 3 s delay, to give one time to happen.
  EXPECT_EQ(FindLine(lines, "scene", "name", "GunSelection"), nullptr);
}

// The message may be only a part of the expected line, such as its opening. An argument that is
// exactly "ASSETS" stands for the test assets folder and is filled in when the test runs.
struct BadCommandLine {
  std::vector<std::string> args;
  const char* message;
  friend void PrintTo(const BadCommandLine& b, std::ostream* os) { *os << b.message; }
};

// This does not build on AutomationRun, whose helpers add --headless, --script and --trace
// themselves; here the arguments must reach the executable just as listed.
class BadCommandLineRun : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLineRun, OneLineErrorAndExitCodeTwo) {
  AppSandbox sandbox;
  // The first line is valid and the mistake sits on the second, so a message with typo.jsonl:2
  // proves that the line number is right.
  sandbox.Write("typo.jsonl", "{\"do\": \"wait_frames\", \"frames\": 1}\n{\"do\": \"wait_frame\"}\n");
  sandbox.Write("notes.pack", "not game data");
  std::vector<std::string> args = GetParam().args;
  // The loop changes a copy, since GetParam returns a const reference.
  for (auto& a : args)
    if (a == "ASSETS") a = TestAssets();
  AppRun run = sandbox.Run(args);
  // A misspelt step also gives 2, because the script is refused before it plays; a step that fails
  // while playing gives 1.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(LineCount(run.err), 1) << run.err;
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

// A flag after --frames is not taken as its value, but "-1" is, and is then refused for its range.
// The text nan gets the same message as 0. With --frames beside --script the clash is reported and
// not the typo in the script. The typo is also found without --headless.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLineRun,
    ::testing::Values(
        BadCommandLine{{"--headless", "--bogus"}, "unknown argument \"--bogus\""},
        BadCommandLine{{"--headless", "extra"}, "unknown argument \"extra\""},
        BadCommandLine{{"--headless", "--frames"}, "--frames needs a value: N"},
        BadCommandLine{{"--headless", "--frames", "--seed", "3"}, "--frames needs a value: N"},
        BadCommandLine{{"--headless", "--frames", "-1"}, "--frames takes a whole number of 0 or more, not \"-1\""},
        BadCommandLine{{"--headless", "--frames", "3x"}, "--frames takes a whole number of 0 or more, not \"3x\""},
        BadCommandLine{{"--headless", "--seed", "-4"}, "--seed takes a whole number of 0 or more, not \"-4\""},
        BadCommandLine{{"--headless", "--frame-time", "0"}, "--frame-time takes seconds from 0.001 to 1"},
        BadCommandLine{{"--headless", "--frame-time", "nan"}, "--frame-time takes seconds from 0.001 to 1"},
        BadCommandLine{{"--headless", "--seed", "1", "--seed", "2"}, "--seed is given twice"},
        BadCommandLine{{"--script", "typo.jsonl"}, "typo.jsonl:2: unknown step \"wait_frame\"; known: "},
        BadCommandLine{{"--headless", "--frames", "2", "--script", "typo.jsonl"},
                       "--frames and --script do not go together"},
        BadCommandLine{{"--headless", "--script", "typo.jsonl"}, "typo.jsonl:2: unknown step \"wait_frame\"; known: "},
        BadCommandLine{{"--headless", "--script", "absent.jsonl"}, "absent.jsonl: cannot be read"},
        BadCommandLine{{"--headless", "--trace", "no/such/folder/t.jsonl"},
                       "cannot write the trace to no/such/folder/t.jsonl"},
        BadCommandLine{{"--headless", "--assets", "no/such/folder"}, "no assets folder or pack at no/such/folder"},
        BadCommandLine{{"--headless", "--assets", "notes.pack"}, "notes.pack: not a pack of game data"},
        BadCommandLine{{"--headless", "--assets", "ASSETS", "--scene", "Nowhere"},
                       "--scene: no scene named \"Nowhere\""},
        BadCommandLine{{"--headless", "--width", "800"}, "--width is for the window: drop --headless"},
        BadCommandLine{{"--headless", "--mute"}, "--mute is for the window: drop --headless"},
        BadCommandLine{{"--headless", "--gles"}, "--gles is for the window: drop --headless"},
        BadCommandLine{{"--headless", "--safe-area", "0,0,0,0"}, "--safe-area is for the window: drop --headless"},
        BadCommandLine{
            {"--safe-area", "100,0,0"},
            "--safe-area takes four whole numbers of pixels from 0 to 4096, as LEFT,TOP,RIGHT,BOTTOM, not \"100,0,0\""},
        BadCommandLine{{"--safe-area", "100,0,0,-1"}, "--safe-area takes four whole numbers of pixels"},
        BadCommandLine{{"--safe-area", "1,2,3,4,5"}, "--safe-area takes four whole numbers of pixels"},
        BadCommandLine{{"--width", "10"}, "--width takes a whole number of pixels from 64 to 16384, not \"10\""},
        BadCommandLine{{"--screenshot", "shot.png"}, "--screenshot needs --frames"}),
    NamedBy([](const BadCommandLine& b) { return b.message; }));

TEST(AppStart, RunsTheFirstSceneOfTheBuildOrderOrTheOneAskedFor) {
  AppSandbox sandbox;
  for (auto [scene, index] : {std::pair{"", 0}, {"Range", 1}}) {
    std::vector<std::string> args = {"--headless", "--assets", TestAssets(), "--frames", "3", "--trace", "t.jsonl"};
    // An empty name means that no --scene is passed, which leaves the choice to the build order.
    if (*scene) args.insert(args.end(), {"--scene", scene});
    AppRun run = sandbox.Run(args, {"XDG_DATA_HOME=" + sandbox.dir().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto lines = TraceLines(sandbox.Read("t.jsonl"));
    // The trace is searched by index and then checked by name, which ties the two together: Lobby
    // is 0 and Range is 1.
    const auto* loaded = FindLine(lines, "scene", "index", index);
    ASSERT_NE(loaded, nullptr) << scene;
    EXPECT_EQ((*loaded)["data"]["name"], *scene ? scene : "Lobby");
  }
}

TEST_F(AutomationRun, TheStoreFileKeepsWhatARunSetForTheNextRun) {
  // The second script only dumps, so 750 can reach its trace through store.db alone. Both runs
  // have to share this sandbox and name the same file.
  ASSERT_EQ(RunScript(R"({"do": "set_pref", "key": "totalCoins", "value": 750})", {"--prefs", "store.db"}).exitCode, 0);
  AppRun second = RunScript(R"({"do": "dump", "what": "prefs"})", {"--prefs", "store.db"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  auto lines = TraceLines(sandbox.Read("trace.jsonl"));
  const auto* dump = FindLine(lines, "dump", "what", "prefs");
  ASSERT_NE(dump, nullptr);
  EXPECT_EQ((*dump)["data"]["value"]["totalCoins"], 750) << dump->dump();
}

TEST(AppStart, HelpListsTheFlagsAndExitsZero) {
  AppSandbox sandbox;
  AppRun run = sandbox.Run({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  // Flags are looked for one by one, so the help may change its wording, order or layout freely. A
  // flag missing from this list is not checked.
  for (const char* flag : {"--headless", "--frames", "--seed", "--prefs", "--scene", "--assets", "--script", "--trace",
                           "--frame-time"})
    EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace mm::testing
