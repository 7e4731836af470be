/*
 * Runs short scripts, one JSON step per line, against a live engine and checks their effect, the
 * frames they took and the exact text of their failures. The small components registered first
 * give the steps something to call, set, wait for and click. The fixture collects everything
 * traced into `traced` and loads a scene of these components; `Run` then alternates the runner
 * with frames of 1/60 s until the script passes or fails. A step that is already satisfied costs
 * no frame, so the frame count tells exactly when a step ended.
 */
#include <gtest/gtest.h>

#include "platform/ads/ad_fill.h"
#include "platform/automation/dumps.h"
#include "platform/automation/script_runner.h"
#include "platform/automation/state_fields.h"
#include "platform/core/application.h"
#include "platform/core/trace.h"
#include "platform/engine/enum_names.h"
#include "platform/engine/time.h"
#include "platform/prefs/prefs.h"
#include "tests/testing/engine_fixture.h"
#include "tests/testing/case_name.h"

namespace mm {
namespace {

// Activates its first child `delay` game seconds after it starts, and remembers the frame.
struct Revealer : Component {
  float delay = 0.5f;
  int revealedAt = -1;
  void OnStart() override { StartRoutine(Reveal()); }
  // The wait counts game time, so at time scale 0 the child is never revealed; the timeout test
  // depends on that. The object must have at least one child.
  Routine Reveal() {
    co_await Wait(delay);
    transform().children().front()->object().SetActive(true);
    revealedAt = Time::FrameCount();
  }
};
MM_REGISTER(Revealer) { type.Field("delay", &Revealer::delay); }

// The operations cover an int, a float and a string argument. Only `total` is registered as a
// field, so `set_field` can reach it, while `scale` and `label` change through their operations.
struct Counter : Component {
  int total = 0;
  float scale = 1;
  std::string label;
  void Add(int n) { total += n; }
  void Scale(float s) { scale = s; }
  void Label(std::string s) { label = std::move(s); }
};
MM_REGISTER(Counter) {
  type.Field("total", &Counter::total);
  type.Op("Add", &Counter::Add);
  type.Op("Scale", &Counter::Scale);
  type.Op("Label", &Counter::Label);
}

enum class Speed { Slow, Fast };
constexpr EnumNames<Speed, 2> kSpeedNames{{{{Speed::Slow, "Slow"}, {Speed::Fast, "Fast"}}}};
}  // namespace
// The unnamed namespace is closed around this because a specialization must be declared in a
// namespace that encloses its template. It also has to come before the registration of `Gear`,
// which needs it to read the argument of `Shift`.
template <>
struct FieldCodec<Speed> : NamedEnumCodec<Speed, kSpeedNames> {};
namespace {

struct Gear : Component {
  Speed speed = Speed::Slow;
  void Shift(Speed s) { speed = s; }
};
MM_REGISTER(Gear) { type.Op("Shift", &Gear::Shift); }

// Inherits the operations of `Counter` through its registered base, so an object with both
// components has two that answer to "Add".
struct OtherCounter : Counter {};
MM_REGISTER(OtherCounter) { type.Base<Counter>(); }

// Asks the game to quit, as the exit dialogue's Yes does.
struct Quitter : Component {
  void Quit() { Application::Quit(); }
};
MM_REGISTER(Quitter) { type.Op("Quit", &Quitter::Quit); }

// Game state as the game's side would register it.
int lives = 0;
std::string mode = "timemode";
// Runs once, while the globals are initialised. Globals of one source file are initialised in the
// order they are defined, so `lives` and `mode` must stay above this line. The second field is
// registered only if the first registration returns true.
[[maybe_unused]] const bool kStateFields =
    StateFields::Register("lives", StateField::Of(lives)) && StateFields::Register("mode", StateField::Of(mode));

// Takes a life each frame while there are any.
struct Drainer : Component {
  // Stops at zero, so a wait for 0 stays satisfied once it is reached, and a later wait for 2 can
  // only time out.
  void OnFrame() override {
    if (lives > 0) --lives;
  }
};
MM_REGISTER(Drainer) {}

// Raises hub events the way the game's hub does, through the trace: "Honk" when called, "Beat" each frame.
struct Horn : Component {
  void Honk() { Trace::Emit("event", {{"name", "Honk"}}); }
  void OnFrame() override { Trace::Emit("event", {{"name", "Beat"}}); }
};
MM_REGISTER(Horn) { type.Op("Honk", &Horn::Honk); }

// Hides its own object, as a dialogue's button does when it is pressed.
struct Closer : Component {
  void Close() { object().SetActive(false); }
};
MM_REGISTER(Closer) { type.Op("Close", &Closer::Close); }

class ScriptRunnerTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // In place before the scene loads, so a test that counts the entries of `traced` relies on
    // loading to trace nothing. Each entry is copied into a JSON value of its own, which stays
    // valid after the call.
    sink_ = Trace::AddSink([this](std::string_view kind, const nlohmann::json& data) {
      traced.push_back({{"kind", kind}, {"data", data}});
    });
    // The tree dump test finds these objects by index, Gate 0, Counter 1 and Pair 2, and counts
    // four in all, so a change of order or number here must be carried over there.
    LoadScene({{"objects",
                {{{"name", "Gate"},
                  {"components", {{{"type", "Revealer"}}}},
                  {"children", {{{"name", "Door"}, {"active", false}}}}},
                 {{"name", "Counter"}, {"components", {{{"type", "Counter"}}, {{"type", "Quitter"}}}}},
                 {{"name", "Pair"}, {"components", {{{"type", "Counter"}}, {{"type", "OtherCounter"}}}}},
                 {{"name", "Gear"}, {"components", {{{"type", "Gear"}}}}}}}});
  }
  void TearDown() override {
    // The sink captures this fixture and must not outlive it.
    Trace::RemoveSink(sink_);
    EngineTest::TearDown();
  }
  // Runs the script to its end, as the headless loop does; at most `maxFrames` frames.
  ScriptRunner::State Run(const std::string& text, std::string* failure = nullptr, int maxFrames = 1000) {
    ScriptRunner runner(Script::Parse(text, "test.jsonl"));
    ScriptRunner::State state;
    // The runner is asked before each frame, and the loop stops at its first answer other than
    // Running, so no frame follows the end of a script. A script still going after `maxFrames`
    // returns Running, which fails a test that expects Passed or Failed.
    for (int i = 0; (state = runner.BeforeFrame()) == ScriptRunner::State::Running && i < maxFrames; ++i)
      engine().Frame(1.0f / 60.0f);
    if (failure) *failure = runner.failure();
    return state;
  }
  template <class T>
  T& ComponentAt(const char* path) {
    // Takes the first object at the path without checking, so the path and the component must both
    // exist.
    return *engine().FindByPath(path).front()->GetComponent<T>();
  }

  std::vector<nlohmann::json> traced;

 private:
  int sink_ = 0;
};

// A quit at the script's last step ends the run as passed; a step after it cannot run in a game that is gone.
TEST_F(ScriptRunnerTest, AQuitAtTheLastStepEndsTheRunAsPassed) {
  ASSERT_EQ(Run(R"({"do": "call", "path": "/Counter", "operation": "Quit"})"), ScriptRunner::State::Passed);
  // The call and the end of the script fall into the same `BeforeFrame`, so not one frame runs.
  EXPECT_EQ(Time::FrameCount(), 0);
}

TEST_F(ScriptRunnerTest, AStepAfterAQuitFails) {
  std::string failure;
  ASSERT_EQ(Run(R"({"do": "call", "path": "/Counter", "operation": "Quit"}
{"do": "wait_frames", "frames": 5})", &failure),
            ScriptRunner::State::Failed);
  EXPECT_EQ(failure, "line 2 (wait_frames): the game quit before this step ended");
  EXPECT_EQ(Time::FrameCount(), 0);
}

TEST_F(ScriptRunnerTest, WaitFramesRunsExactlyThatManyFramesAndZeroRunsNone) {
  ASSERT_EQ(Run(R"({"do": "wait_frames", "frames": 0})"), ScriptRunner::State::Passed);
  EXPECT_EQ(Time::FrameCount(), 0);
  ASSERT_EQ(Run(R"({"do": "wait_frames", "frames": 7})"), ScriptRunner::State::Passed);
  // The script before it ran no frame, so the count still started from 0.
  EXPECT_EQ(Time::FrameCount(), 7);
}

TEST_F(ScriptRunnerTest, WaitSecondsCountsGameTimeSoAHalfTimeScaleTakesTwiceTheFrames) {
  Time::SetScale(0.5f);
  ASSERT_EQ(Run(R"({"do": "wait_seconds", "seconds": 1})"), ScriptRunner::State::Passed);
  // Each frame brings 1/60 s times 0.5, or 1/120 s of game time, so one second takes 120 frames.
  EXPECT_EQ(Time::FrameCount(), 120);
}

TEST_F(ScriptRunnerTest, WaitSecondsAtTimeScaleZeroFailsAtItsLimitInsteadOfHanging) {
  Time::SetScale(0);
  std::string failure;
  ASSERT_EQ(Run(R"({"do": "wait_seconds", "seconds": 1, "timeout": 2})", &failure), ScriptRunner::State::Failed);
  EXPECT_EQ(failure, "line 1 (wait_seconds): timed out after 2 s: only 0 s of game time passed (time scale 0)");
  // The limit is counted in frame time, which runs on at scale 0: 2 s are 120 frames.
  EXPECT_EQ(Time::FrameCount(), 120);
}

TEST_F(ScriptRunnerTest, WaitUntilActiveEndsBeforeTheFrameAfterTheObjectTurnsActive) {
  ASSERT_EQ(Run(R"({"do": "wait_until", "active": "/Gate/Door", "timeout": 2})"), ScriptRunner::State::Passed);
  int revealedAt = ComponentAt<Revealer>("/Gate").revealedAt;
  // The delay of 0.5 s is about 30 frames; the bound is loose because only the next check has to
  // be exact. That one shows that the wait ended without a further frame after the reveal.
  EXPECT_GT(revealedAt, 25);
  EXPECT_EQ(Time::FrameCount(), revealedAt);
}

TEST_F(ScriptRunnerTest, WaitUntilTimesOutInFrameTimeEvenWhenGameTimeStandsStill) {
  Time::SetScale(0);
  std::string failure;
  ASSERT_EQ(Run(R"({"do": "wait_until", "active": "/Gate/Door", "timeout": 1})", &failure), ScriptRunner::State::Failed);
  EXPECT_EQ(failure, "line 1 (wait_until): timed out after 1 s: /Gate/Door is not active");
  EXPECT_EQ(Time::FrameCount(), 60);
}

TEST_F(ScriptRunnerTest, CallPassesTheArgumentToTheOperation) {
  // The first call may leave out the component because only one on the object has "Add"; `Quitter`
  // offers just "Quit". The two calls add 4 and 3 to make 7.
  ASSERT_EQ(Run(R"({"do": "call", "path": "/Counter", "operation": "Add", "argument": 4}
{"do": "call", "path": "/Counter", "component": "Counter", "operation": "Add", "argument": 3}
{"do": "call", "path": "/Counter", "operation": "Scale", "argument": 2}
{"do": "call", "path": "/Counter", "operation": "Label", "argument": "gold"})"),
            ScriptRunner::State::Passed);
  auto& c = ComponentAt<Counter>("/Counter");
  EXPECT_EQ(c.total, 7);
  EXPECT_EQ(c.scale, 2.0f) << "a whole number serves an operation that takes a number";
  EXPECT_EQ(c.label, "gold");
}

TEST_F(ScriptRunnerTest, CallTakesAnEnumerationArgumentByItsMemberName) {
  ASSERT_EQ(Run(R"({"do": "call", "path": "/Gear", "operation": "Shift", "argument": "Fast"})"),
            ScriptRunner::State::Passed);
  EXPECT_EQ(ComponentAt<Gear>("/Gear").speed, Speed::Fast);
  // A string that is no member and a value that is no string fail with different messages: the
  // first lists the names that would do, the second asks for a name.
  for (auto [argument, failure] :
       {std::pair{R"("Fats")", R"(Shift: expected one of "Slow" "Fast", got "Fats")"},
        {"1", "Shift takes the name of a member of its enumeration, not 1"}}) {
    std::string why;
    ASSERT_EQ(Run(std::string(R"({"do": "call", "path": "/Gear", "operation": "Shift", "argument": )") + argument + "}",
                  &why),
              ScriptRunner::State::Failed);
    EXPECT_EQ(why, std::string("line 1 (call): ") + failure);
  }
  // Still the value of the first call, so the two refused ones changed nothing.
  EXPECT_EQ(ComponentAt<Gear>("/Gear").speed, Speed::Fast);
}

TEST_F(ScriptRunnerTest, CallNamesTheComponentWhenSeveralHaveTheOperation) {
  std::string failure;
  EXPECT_EQ(Run(R"({"do": "call", "path": "/Pair", "operation": "Add", "argument": 1})", &failure),
            ScriptRunner::State::Failed);
  EXPECT_EQ(failure, "line 1 (call): several components of /Pair have Add: name the \"component\"");
  ASSERT_EQ(Run(R"({"do": "call", "path": "/Pair", "component": "OtherCounter", "operation": "Add", "argument": 5})"),
            ScriptRunner::State::Passed);
  EXPECT_EQ(engine().FindByPath("/Pair").front()->GetComponent<OtherCounter>()->total, 5);
}

struct FailingCall {
  const char* step;
  const char* failure;
  // Lets GoogleTest print the step when a case fails, rather than the bytes of the struct.
  friend void PrintTo(const FailingCall& f, std::ostream* os) { *os << f.step; }
};

class FailingCallTest : public ScriptRunnerTest, public ::testing::WithParamInterface<FailingCall> {};

// "Add" would change `total` and "Label" would change `label`, so their starting values show that
// a refused call never reached the operation.
TEST_P(FailingCallTest, FailsWithoutCallingAnything) {
  std::string failure;
  ASSERT_EQ(Run(GetParam().step, &failure), ScriptRunner::State::Failed);
  EXPECT_EQ(failure, std::string("line 1 (call): ") + GetParam().failure);
  auto& c = ComponentAt<Counter>("/Counter");
  EXPECT_EQ(c.total, 0);
  EXPECT_EQ(c.label, "");
}

// The cases are named after their failure texts, and GoogleTest needs the names within a suite to
// differ, so each new case needs a text of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailingCallTest,
    ::testing::Values(
        FailingCall{R"({"do": "call", "path": "/Counter", "operation": "Add", "argument": "x"})",
                    "Add takes an argument of type int, not \"x\""},
        FailingCall{R"({"do": "call", "path": "/Counter", "operation": "Add"})",
                    "Add takes an argument of type int, not no argument"},
        FailingCall{R"({"do": "call", "path": "/Counter", "operation": "Label", "argument": 1.5})",
                    "Label takes an argument of type string, not 1.5"},
        FailingCall{R"({"do": "call", "path": "/Counter", "component": "Revealer", "operation": "Add", "argument": 1})",
                    "/Counter has no component Revealer"},
        FailingCall{R"({"do": "call", "path": "/Gate", "component": "Revealer", "operation": "Add", "argument": 1})",
                    "Revealer has no operation Add"},
        FailingCall{R"({"do": "call", "path": "/Counter/Nothing", "operation": "Add", "argument": 1})",
                    "no object at /Counter/Nothing"}),
    testing::NamedBy([](const FailingCall& f) { return f.failure; }));

TEST_F(ScriptRunnerTest, TracesEachStepAsItStartsAndTheEndWithItsResult) {
  std::string failure;
  ASSERT_EQ(Run("{\"do\": \"wait_frames\", \"frames\": 1}\n\n"
                "{\"do\": \"call\", \"path\": \"/Nowhere\", \"operation\": \"Add\", \"argument\": 1}\n"
                "{\"do\": \"dump\", \"what\": \"prefs\"}\n",
                &failure),
            ScriptRunner::State::Failed);
  ASSERT_EQ(traced.size(), 3u);
  EXPECT_EQ(traced[0], nlohmann::json({{"kind", "step"},
                                       {"data", {{"line", 1}, {"step", {{"do", "wait_frames"}, {"frames", 1}}}}}}));
  EXPECT_EQ(traced[1]["data"]["line"], 3);
  EXPECT_EQ(traced[2], nlohmann::json({{"kind", "end"}, {"data", {{"result", "failed"}, {"reason", failure}}}}));
  EXPECT_EQ(failure, "line 3 (call): no object at /Nowhere");

  // `traced` gathers over all runs of a test, so it is emptied before the next one is judged.
  traced.clear();
  ASSERT_EQ(Run(""), ScriptRunner::State::Passed);
  // A script without steps passes at once, and a passed end carries no reason.
  EXPECT_EQ(traced, std::vector<nlohmann::json>({{{"kind", "end"}, {"data", {{"result", "passed"}}}}}));
}

TEST_F(ScriptRunnerTest, SetFieldReadsTheValueAsSceneDataDoesAndRefusesWhatDoesNotFit) {
  ASSERT_EQ(Run(R"({"do": "set_field", "path": "/Counter", "component": "Counter", "field": "total", "value": 7})"),
            ScriptRunner::State::Passed);
  EXPECT_EQ(ComponentAt<Counter>("/Counter").total, 7);
  struct Failing {
    const char* step;
    const char* failure;
  };
  for (const Failing& f : {
           Failing{R"({"do": "set_field", "path": "/Counter", "component": "Counter", "field": "total", "value": "x"})",
                   "Counter.total: "},
           Failing{R"({"do": "set_field", "path": "/Counter", "component": "Counter", "field": "sum", "value": 1})",
                   "Counter has no field sum"},
           Failing{R"({"do": "set_field", "path": "/Counter", "component": "Gear", "field": "total", "value": 1})",
                   "/Counter has no component Gear"},
       }) {
    std::string failure;
    ASSERT_EQ(Run(f.step, &failure), ScriptRunner::State::Failed) << f.step;
    // `rfind` from position 0 equalling 0 means "starts with". The first case gives only the
    // beginning of its message, because the rest describes the value that did not fit.
    EXPECT_EQ(failure.rfind(std::string("line 1 (set_field): ") + f.failure, 0), 0u) << failure;
    EXPECT_EQ(ComponentAt<Counter>("/Counter").total, 7) << f.step;
  }
}

TEST_F(ScriptRunnerTest, SetPrefKeepsTheTypeOfTheValueAndTheDumpShowsIt) {
  ASSERT_EQ(Run(R"({"do": "set_pref", "key": "totalCoins", "value": 250}
{"do": "set_pref", "key": "Senstivity", "value": 1.5}
{"do": "set_pref", "key": "name", "value": "Ann"}
{"do": "dump", "what": "prefs"})"),
            ScriptRunner::State::Passed);
  EXPECT_EQ(Prefs::GetInt("totalCoins"), 250);
  EXPECT_EQ(Prefs::GetFloat("Senstivity"), 1.5f);
  EXPECT_EQ(Prefs::GetString("name"), "Ann");
  // The last entry is the script's end, so the dump is the one before it.
  const auto& dump = traced.at(traced.size() - 2);
  EXPECT_EQ(dump, nlohmann::json({{"kind", "dump"},
                                  {"data", {{"what", "prefs"},
                                            {"value", {{"Senstivity", 1.5}, {"name", "Ann"}, {"totalCoins", 250}}}}}}));
}

TEST_F(ScriptRunnerTest, AdFillStepSetsHowTheNetworksAnswerAndLeavesTheRestAlone) {
  ASSERT_EQ(Run(R"({"do": "ad_fill", "networks": {"korvo": {"rewarded": {"fill": false, "delay": 2.5, "error": "No ads"}}}})"),
            ScriptRunner::State::Passed);
  const AdFillRule& korvo = AdFill::Rule(AdNetwork::Korvo, AdFormat::Rewarded);
  EXPECT_FALSE(korvo.fill);
  EXPECT_DOUBLE_EQ(korvo.delay, 2.5);
  EXPECT_EQ(korvo.error, "No ads");
  // The step named only Korvo's rewarded ads; another format of the same network and the same
  // format of another network still fill.
  EXPECT_TRUE(AdFill::Rule(AdNetwork::Korvo, AdFormat::Interstitial).fill);
  EXPECT_TRUE(AdFill::Rule(AdNetwork::Admob, AdFormat::Rewarded).fill);
}

TEST_F(ScriptRunnerTest, SetStateWritesAGameStateFieldAndWaitUntilStateHoldsWhenItHasTheValue) {
  LoadScene({{"objects", {{{"name", "Drain"}, {"components", {{{"type", "Drainer"}}}}}}}});
  ASSERT_EQ(Run(R"({"do": "set_state", "field": "mode", "value": "easymode"}
{"do": "set_state", "field": "lives", "value": 3}
{"do": "dump", "what": "state"}
{"do": "wait_until", "state": "lives", "equals": 0, "timeout": 1})"),
            ScriptRunner::State::Passed);
  EXPECT_EQ(mode, "easymode");
  // The life count goes 3, 2, 1, 0 over three frames, and the wait ends before a fourth. The dump
  // comes before the first frame and therefore still shows 3.
  EXPECT_EQ(Time::FrameCount(), 3) << "one life a frame";
  // Searched for by kind because the entries of the steps around it are in the trace too.
  auto dump = std::find_if(traced.begin(), traced.end(), [](auto& t) { return t["kind"] == "dump"; });
  ASSERT_NE(dump, traced.end());
  EXPECT_EQ((*dump)["data"]["value"]["lives"], 3);
  EXPECT_EQ((*dump)["data"]["value"]["mode"], "easymode");

  std::string failure;
  ASSERT_EQ(Run(R"({"do": "wait_until", "state": "lives", "equals": 2, "timeout": 0.5})", &failure),
            ScriptRunner::State::Failed);
  EXPECT_EQ(failure, "line 1 (wait_until): timed out after 0.5 s: lives is 0, not 2");
}

TEST_F(ScriptRunnerTest, WaitUntilEventCountsARaiseByTheStepsJustBeforeButNotOneInAnEarlierFrame) {
  LoadScene({{"objects", {{{"name", "Horn"}, {"components", {{{"type", "Horn"}}}}}}}});
  ASSERT_EQ(Run(R"({"do": "call", "path": "/Horn", "operation": "Honk"}
{"do": "wait_until", "event": "Honk", "timeout": 1})"),
            ScriptRunner::State::Passed);
  // The call and the wait are handled in the same pass before a frame, so the event counts
  // although it was raised before the wait began.
  EXPECT_EQ(Time::FrameCount(), 0);

  ASSERT_EQ(Run(R"({"do": "wait_frames", "frames": 1}
{"do": "wait_until", "event": "Beat", "timeout": 1})"),
            ScriptRunner::State::Passed);
  EXPECT_EQ(Time::FrameCount(), 2) << "the beat of frame 1 came before the wait";

  std::string failure;
  // "Honk" was raised during an earlier run, which does not count for this one, and nothing calls
  // it again.
  ASSERT_EQ(Run(R"({"do": "wait_until", "event": "Honk", "timeout": 0.25})", &failure), ScriptRunner::State::Failed);
  EXPECT_EQ(failure, "line 1 (wait_until): timed out after 0.25 s: Honk was not raised");
}

TEST_F(ScriptRunnerTest, TimeScaleStepSetsHowFastGameTimeRuns) {
  ASSERT_EQ(Run(R"({"do": "time_scale", "value": 0.5}
{"do": "wait_seconds", "seconds": 1})"),
            ScriptRunner::State::Passed);
  EXPECT_EQ(Time::FrameCount(), 120);
  // Setting the scale needs no game time to pass, so the step ends even when it stops the clock.
  ASSERT_EQ(Run(R"({"do": "time_scale", "value": 0})"), ScriptRunner::State::Passed);
  EXPECT_EQ(Time::Scale(), 0.0f);
}

TEST_F(ScriptRunnerTest, AClickOnAButtonThatClosesItsOwnDialogueIsJudgedBeforeItIsDelivered) {
  // The button's target is its own parent, so delivering the click makes the button itself
  // inactive. A check made after delivery would find it so and fail a click that worked.
  nlohmann::json button = {{"type", "Button"},
                           {"onClick", {{{"target", "/Canvas/Dialogue"}, {"component", "Closer"}, {"operation", "Close"}}}}};
  LoadScene({{"objects",
              {{{"name", "Canvas"},
                {"components", {{{"type", "Canvas"}}}},
                {"children",
                 {{{"name", "Dialogue"},
                   {"components", {{{"type", "Image"}}, {{"type", "Closer"}}}},
                   {"children",
                    {{{"name", "Agree"},
                      {"components", {{{"type", "RectTransform"}, {"sizeDelta", {100, 40}}}, {{"type", "Image"}}, button}}}}}}}}}}}});
  std::string failure;
  ASSERT_EQ(Run(R"({"do": "click", "path": "/Canvas/Dialogue/Agree"})", &failure), ScriptRunner::State::Passed) << failure;
  EXPECT_FALSE(engine().FindByPath("/Canvas/Dialogue").front()->activeSelf()) << "the click was delivered";
  ASSERT_EQ(Run(R"({"do": "click", "path": "/Canvas/Dialogue/Agree"})", &failure), ScriptRunner::State::Failed);
  // Only the dialogue was switched off, not the button; the button counts as inactive because of
  // its parent.
  EXPECT_EQ(failure, "line 1 (click): /Canvas/Dialogue/Agree is not active");
}

TEST_F(ScriptRunnerTest, TheTreeDumpHasInactiveObjectsAndTheComponentsFields) {
  nlohmann::json tree = DumpSceneTree();
  EXPECT_EQ(tree["scene"], "Test");
  const auto& gate = tree["objects"][0];
  // `revealedAt` is missing because only registered fields are dumped, next to the type and the
  // enabled flag.
  EXPECT_EQ(gate["components"][0], nlohmann::json({{"type", "Revealer"}, {"enabled", true}, {"delay", 0.5}}));
  EXPECT_EQ(gate["children"][0]["name"], "Door");
  EXPECT_EQ(gate["children"][0]["active"], false);
  // An object without children has no such key at all, rather than an empty list.
  EXPECT_FALSE(tree["objects"][1].contains("children"));
  EXPECT_EQ(tree["objects"][2]["components"].size(), 2u);
  EXPECT_EQ(tree["persistent"], nlohmann::json::array());

  Object& kept = engine().CreateObject("Kept");
  engine().CreateObject("Inside", &kept.transform());
  // Moves the object with its child from "objects" to "persistent", so the first list is back to
  // the four objects of the fixture's scene.
  engine().KeepAcrossLoads(kept);
  tree = DumpSceneTree();
  EXPECT_EQ(tree["objects"].size(), 4u);
  ASSERT_EQ(tree["persistent"].size(), 1u);
  EXPECT_EQ(tree["persistent"][0]["name"], "Kept");
  EXPECT_EQ(tree["persistent"][0]["children"][0]["name"], "Inside");
}

}  // namespace
}  // namespace mm
