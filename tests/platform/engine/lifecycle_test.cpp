/*
 * Checks which hooks the engine calls on components, in what order and how often. The tests build
 * objects from scene documents or in code, run frames and compare a log: gCalls in the first half,
 * the shared probe log in the second. They cover execution order, components switched off or added
 * in the middle of a frame, and starts that create objects with further starts. The logs and the
 * start counter outlive a single test, so the fixtures reset them in SetUp.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"

#include "tests/platform/engine/probe.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

// Recorder and Silencer both write here, so the order of calls between different component types
// can be read from one list.
std::vector<std::string> gCalls;

struct Recorder : Component {
  std::string label = "r";
  void OnCreate() override { gCalls.push_back(label + ".create"); }
  void OnEnable() override { gCalls.push_back(label + ".enable"); }
  void OnStart() override { gCalls.push_back(label + ".start"); }
  void OnFrame() override { gCalls.push_back(label + ".frame"); }
  void OnLateFrame() override { gCalls.push_back(label + ".late"); }
  void OnDisable() override { gCalls.push_back(label + ".disable"); }
  void OnDestroy() override { gCalls.push_back(label + ".destroy"); }
};
MM_REGISTER(Recorder) { type.Field("label", &Recorder::label); }

struct EarlyRecorder : Recorder {};
// Base makes the inherited "label" field available to scene documents, which the first test relies
// on. Apart from its type, the order of -100 is the only difference from Recorder.
MM_REGISTER(EarlyRecorder) {
  type.Base<Recorder>();
  type.Order(-100);
}

class LifecycleTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gCalls.clear();
  }
};

TEST_F(LifecycleTest, HooksRunInOrderAndExecutionOrderDecidesStarts) {
  // A stands first in the document, yet B is expected first in each phase, creation included,
  // because its component has the lower order.
  LoadScene({{"objects",
              {{{"name", "A"}, {"components", {{{"type", "Recorder"}, {"label", "a"}}}}},
               {{"name", "B"}, {"components", {{{"type", "EarlyRecorder"}, {"label", "b"}}}}}}}});
  Frames(1);
  // Destruction is not immediate: A still takes its step and late step in the next frame, and is
  // disabled and destroyed at the end of it. That is why the expected list holds "a.frame" and
  // "a.late" twice.
  engine().Destroy(*Find("A"));
  Frames(1);
  std::vector<std::string> expected = {"b.create", "b.enable", "a.create", "a.enable", "b.start",  "a.start",
                                       "b.frame",  "a.frame",  "b.late",   "a.late",   "b.frame",  "a.frame",
                                       "b.late",   "a.late",   "a.disable", "a.destroy"};
  EXPECT_EQ(gCalls, expected);
  EXPECT_EQ(Find("A"), nullptr);
}

// Steps the components of one type in a row through that type's own loop: another type between them
// splits the row, and one disabled by an earlier step of the same pass is not stepped.
struct Silencer : Component {
  std::string label;
  // Disabled at each step of this component; null means there is nobody to silence.
  Component* victim = nullptr;
  void OnFrame() override {
    gCalls.push_back(label + ".frame");
    if (victim) victim->SetEnabled(false);
  }
};
MM_REGISTER(Silencer) {}

TEST_F(LifecycleTest, StepsKeepCreationOrderAcrossTypesAndSkipWhatAnEarlierStepDisabled) {
  auto add = [this](const char* label) {
    auto* s = engine().CreateObject(label).AddComponent<Silencer>();
    s->label = label;
    return s;
  };
  add("s1");
  engine().CreateObject("r").AddComponent<Recorder>()->label = "r1";
  Silencer* s2 = add("s2");
  // Creation order is s1, r1, s2, s3, s4. The victim s3 comes right after s2 among components of
  // the same type, so s2 disables it when its turn is next, and "s3.frame" must be missing from
  // the first frame already.
  s2->victim = add("s3");
  add("s4");
  Frames(2);
  std::vector<std::string> frames;
  // Recorder also logs its other hooks; only the steps matter here.
  for (const std::string& call : gCalls)
    if (call.ends_with(".frame")) frames.push_back(call);
  EXPECT_EQ(frames, (std::vector<std::string>{"s1.frame", "r1.frame", "s2.frame", "s4.frame", "s1.frame", "r1.frame",
                                              "s2.frame", "s4.frame"}));
}

}  // namespace
}  // namespace mm

namespace mm::testing {
namespace {

using Log = std::vector<std::string>;

class ProbeLifecycleTest : public EngineDataTest {};

TEST_F(ProbeLifecycleTest, StartsOnceButEnablesEachTimeItBecomesActiveAndEnabled) {
  LoadScene({{"objects", {ProbeObject("a")}}});
  Frames(1);
  Probe& a = ProbeOn("a");
  Object& object = a.object();
  // Switched off and on with no frame between, the probe still gets its disable and enable calls,
  // at once.
  a.SetEnabled(false);
  a.SetEnabled(true);
  object.SetActive(false);
  Frames(1);
  object.SetActive(true);
  Frames(1);
  EXPECT_EQ(ProbeLog(), (Log{"a.create", "a.enable", "a.start", "a.disable", "a.enable", "a.disable", "a.enable"}));
  // Three frames ran, but the object was inactive during the middle one, which leaves two steps.
  EXPECT_EQ(a.frames, 2);
}

struct OffCase {
  const char* name;
  nlohmann::json object;
  const char* path;
  // The whole log expected after some frames with the object or its component still off.
  std::vector<std::string> whileOff;
};

class OffTest : public EngineDataTest, public ::testing::WithParamInterface<OffCase> {};

// A disabled component is created but neither enabled nor started; nothing on an inactive object is
// even created. Turned on, each goes on from where it stood.
TEST_P(OffTest, NothingRunsUntilTurnedOn) {
  LoadScene({{"objects", {GetParam().object}}});
  // Several frames, so that a hook that merely came late would be caught as well.
  Frames(3);
  EXPECT_EQ(ProbeLog(), GetParam().whileOff);
  auto found = engine().FindByPath(GetParam().path);
  ASSERT_EQ(found.size(), 1u);
  Object& a = *found[0];
  // The component can be found on an inactive object even though its OnCreate has not run.
  a.GetComponent<Probe>()->SetEnabled(true);
  // Walks up to the root because in the case InactiveParent the switch that is off belongs to
  // "/parent" and not to the object itself.
  for (Transform* t = &a.transform(); t; t = t->parent()) t->object().SetActive(true);
  Frames(1);
  EXPECT_EQ(ProbeLog(), (Log{"a.create", "a.enable", "a.start"}));
  EXPECT_EQ(a.GetComponent<Probe>()->frames, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, OffTest,
    ::testing::Values(
        OffCase{"DisabledComponent",
                {{"name", "a"}, {"components", {{{"type", "Probe"}, {"label", "a"}, {"enabled", false}}}}},
                "/a",
                {"a.create"}},
        OffCase{"InactiveObject",
                {{"name", "a"}, {"active", false}, {"components", {{{"type", "Probe"}, {"label", "a"}}}}},
                "/a",
                {}},
        OffCase{"InactiveParent", {{"name", "parent"}, {"active", false}, {"children", {ProbeObject("a")}}},
                "/parent/a", {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FirstInLine : Probe {};
MM_REGISTER(FirstInLine) {
  type.Base<Probe>();
  type.Order(-50);
}
struct LastInLine : Probe {
  // Probe counts its steps without logging them. The override keeps the count and adds a "frame"
  // entry, so the order of steps can be compared too.
  void OnFrame() override {
    Probe::OnFrame();
    Record("frame");
  }
};
MM_REGISTER(LastInLine) {
  type.Base<Probe>();
  type.Order(50);
}
struct InLine : Probe {
  void OnFrame() override {
    Probe::OnFrame();
    Record("frame");
  }
};
MM_REGISTER(InLine) { type.Base<Probe>(); }
struct FirstFrame : FirstInLine {
  void OnFrame() override {
    Probe::OnFrame();
    Record("frame");
  }
};
MM_REGISTER(FirstFrame) {
  type.Base<FirstInLine>();
  type.Order(-50);
}

// Execution order first, creation order among equals, whatever the order in the scene.
TEST_F(ProbeLifecycleTest, ExecutionOrderThenCreationOrderDecideStartsAndSteps) {
  auto object = [](const char* name, const char* type) {
    return nlohmann::json{{"name", name}, {"components", {{{"type", type}, {"label", name}}}}};
  };
  // The document puts them as late, mid1, early, mid2. Expected is early with order -50, then mid1
  // and mid2, which set no order and keep their places, then late with 50.
  LoadScene({{"objects",
              {object("late", "LastInLine"), object("mid1", "InLine"), object("early", "FirstFrame"),
               object("mid2", "InLine")}}});
  ProbeLog().clear();
  Frames(1);
  EXPECT_EQ(ProbeLog(), (Log{"early.start", "mid1.start", "mid2.start", "late.start", "early.frame", "mid1.frame",
                             "mid2.frame", "late.frame"}));
}

struct Spawner : Component {
  Handle<Probe> spawned;
  void OnFrame() override {
    // The handle remembers the probe, so later frames do not add another as long as it exists.
    if (!spawned) spawned = object().AddComponent<Probe>()->Self<Probe>();
  }
};
MM_REGISTER(Spawner) {}

TEST_F(ProbeLifecycleTest, AComponentAddedDuringAFrameStartsBeforeItsFirstStep) {
  LoadScene(nlohmann::json::parse(R"({"objects": [{"name": "s", "components": [{"type": "Spawner"}]}]})"));
  Frames(1);
  Probe* spawned = Find("s")->GetComponent<Spawner>()->spawned.Get();
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(ProbeLog(), (Log{"p.create", "p.enable", "p.start"}));
  Frames(2);
  // Two steps in three frames: the frame that added the probe gave it a start but no step.
  EXPECT_EQ(spawned->frames, 2);
  EXPECT_EQ(ProbeLog().size(), 3u);
}

// Each link's start builds the next link; `left` -1 builds forever.
struct ChainLink : Component {
  // Counts the starts of all links together. It is static, so the fixture has to set it back to 0
  // before each test.
  static inline int starts = 0;
  int left = 0;
  int frames = 0;
  void OnStart() override {
    ++starts;
    // With `left` at 2 the chain makes links with 1 and 0 and ends after three starts. The new
    // link's `left` is set after AddComponent returns, which works because the start comes later;
    // a start inside AddComponent would see 0 and end the chain.
    if (left != 0) Engine::Get().CreateObject("link").AddComponent<ChainLink>()->left = left > 0 ? left - 1 : -1;
  }
  void OnFrame() override { ++frames; }
};
MM_REGISTER(ChainLink) { type.Field("left", &ChainLink::left); }

class StartChainTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ChainLink::starts = 0;
  }
  void LoadChain(int left) {
    LoadScene({{"objects", {{{"name", "link"}, {"components", {{{"type", "ChainLink"}, {"left", left}}}}}}}});
  }
};

TEST_F(StartChainTest, StartsThatBuildObjectsWithStartsAllRunBeforeTheFirstStep) {
  LogCapture log;
  // The first link plus one for each count down to 0 makes exactly kMaxStartRounds starts, the
  // longest chain that must finish without a warning.
  LoadChain(Engine::kMaxStartRounds - 1);
  Frames(1);
  EXPECT_EQ(ChainLink::starts, Engine::kMaxStartRounds);
  for (ChainLink* link : engine().FindComponents<ChainLink>()) EXPECT_EQ(link->frames, 1);
  EXPECT_EQ(log.Count("starts keep creating"), 0);
}

// A start that copies itself for ever must not hang the frame: each start point runs a bounded number of
// rounds and the chain goes on at the next one, with one warning for the whole runaway.
TEST_F(StartChainTest, ARunawayChainOfStartsLetsEachFrameEndAndGoesOnInTheNext) {
  LogCapture log;
  LoadChain(-1);
  Frames(1);
  const int afterOne = ChainLink::starts;
  EXPECT_GE(afterOne, Engine::kMaxStartRounds);
  EXPECT_LE(afterOne, 3 * Engine::kMaxStartRounds);  // the frame's three start points
  // Links still waiting for their start take no step.
  for (ChainLink* link : engine().FindComponents<ChainLink>()) EXPECT_TRUE(link->HasStarted() || link->frames == 0);
  Frames(1);
  EXPECT_GT(ChainLink::starts, afterOne);
  // The capture covers both frames, so a count of 1 also means that the second frame did not
  // repeat the warning.
  EXPECT_EQ(log.Count("starts keep creating objects with starts of their own"), 1);
}

}  // namespace
}  // namespace mm::testing
