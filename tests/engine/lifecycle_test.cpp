/*
 * Checks the order in which the engine calls a component's hooks, from creation to destruction.
 * Two recorders are loaded from a scene and append their calls to one shared list, which is
 * compared as a whole after two frames. The list is global, so it has to be emptied before each
 * test.
 */
#include <gtest/gtest.h>

#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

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
MM_REGISTER(EarlyRecorder) {
  // The label field is registered on Recorder alone; the base link lets the scene set it here too.
  type.Base<Recorder>();
  // The lower number goes first: B stands second in the scene, yet its hooks come before A's.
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
  LoadScene({{"objects",
              {{{"name", "A"}, {"components", {{{"type", "Recorder"}, {"label", "a"}}}}},
               {{"name", "B"}, {"components", {{{"type", "EarlyRecorder"}, {"label", "b"}}}}}}}});
  Frames(1);
  // Destruction waits for the end of the frame: A still gets its frame and late calls in the
  // second frame, then disable and destroy.
  engine().Destroy(*Find("A"));
  Frames(1);
  std::vector<std::string> expected = {"b.create", "b.enable", "a.create", "a.enable", "b.start",  "a.start",
                                       "b.frame",  "a.frame",  "b.late",   "a.late",   "b.frame",  "a.frame",
                                       "b.late",   "a.late",   "a.disable", "a.destroy"};
  EXPECT_EQ(gCalls, expected);
  EXPECT_EQ(Find("A"), nullptr);
}

}  // namespace
}  // namespace mm
