/*
 * Removes objects and components by each available road and checks when handles empty, which hooks
 * run and which steps still happen. An ordinary removal is only noted when asked for and carried
 * out at the end of the frame; the immediate form does it inside the call. The fixture runs one
 * frame and clears the log first, so tests begin with started probes that have one step behind
 * them.
 */
#include <gtest/gtest.h>

#include "tests/platform/engine/probe.h"

namespace mm::testing {
namespace {

using Log = std::vector<std::string>;
using nlohmann::json;

class RemovalTest : public EngineDataTest {
 protected:
  void SetUp() override {
    EngineDataTest::SetUp();
    LoadScene(json::parse(R"({"objects": [
        {"name": "a", "components": [{"type": "Probe", "label": "a"}],
         "children": [{"name": "child", "components": [{"type": "Probe", "label": "child"}]}]},
        {"name": "b", "components": [{"type": "Probe", "label": "b"}]}]})"));
    Frames(1);
    ProbeLog().clear();
  }
};

struct Remover : Component {
  Handle<Object> victim;
  bool victimStillFound = false;
  void OnFrame() override {
    // The handle is empty once the victim is gone, so later frames do nothing.
    if (!victim) return;
    Destroy(*victim);
    victimStillFound = Find(victim->name()) != nullptr && victim;
  }
};
// Runs before the probes, which register no order, so the victim's own step comes after the call
// that removes it.
MM_REGISTER(Remover) { type.Order(-10); }

// Removal waits for the end of the frame: the rest of the frame still sees the object and runs its steps.
TEST_F(RemovalTest, AnObjectIsRemovedAtTheEndOfTheFrameWithItsChildren) {
  Handle<Object> object = Find("a")->Self(), child = Find("child")->Self();
  Handle<Probe> childProbe = child->GetHandle<Probe>();
  // Handles empty when the object is removed; this weak pointer shows that its memory is released
  // too.
  std::weak_ptr<Object> memory = object.Weak();
  auto* remover = Find("b")->AddComponent<Remover>();
  remover->victim = object;
  Frames(1);
  EXPECT_TRUE(remover->victimStillFound);
  // The whole tree is disabled before any of it is destroyed, parent before child in both passes.
  EXPECT_EQ(ProbeLog(), (Log{"a.disable", "child.disable", "a.destroy", "child.destroy"}));
  EXPECT_FALSE(object);
  EXPECT_FALSE(child);
  EXPECT_FALSE(childProbe);
  EXPECT_EQ(Find("a"), nullptr);
  EXPECT_EQ(Find("child"), nullptr);
  EXPECT_TRUE(memory.expired());
}

TEST_F(RemovalTest, TheRemovedObjectsStepsStillRunInItsLastFrame) {
  Probe& b = ProbeOn("b");
  // Keeps the component's memory alive after its removal, so that its counters can still be read
  // below.
  auto keepForCounting = b.shared_from_this();
  auto* remover = Find("a")->AddComponent<Remover>();
  remover->victim = b.object().Self();
  Frames(1);
  // One step from the fixture's frame and one from the frame that removes it.
  EXPECT_EQ(b.frames, 2);
  EXPECT_EQ(b.lateFrames, 2);
}

TEST_F(RemovalTest, RemovingAComponentLeavesItsObjectAndTheOthers) {
  Object& a = *Find("a");
  auto* second = a.AddComponent<Probe>();
  second->label = "second";
  Handle<Probe> first = a.GetHandle<Probe>();
  Frames(1);
  ProbeLog().clear();
  engine().Destroy(*first);
  // Still valid here, because the component goes at the end of the next frame.
  EXPECT_TRUE(first);
  Frames(1);
  EXPECT_FALSE(first);
  EXPECT_EQ(ProbeLog(), (Log{"a.disable", "a.destroy"}));
  ASSERT_EQ(a.GetComponents<Probe>().size(), 1u);
  EXPECT_EQ(a.GetComponent<Probe>()->label, "second");
  EXPECT_EQ(Find("a"), &a);
}

TEST_F(RemovalTest, RemovingNowEmptiesHandlesAtOnce) {
  Handle<Object> a = Find("a")->Self();
  engine().DestroyNow(*a);
  EXPECT_FALSE(a);
  EXPECT_EQ(Find("a"), nullptr);
  EXPECT_EQ(ProbeLog(), (Log{"a.disable", "child.disable", "a.destroy", "child.destroy"}));
  Frames(1);
  // Still the same four entries: the next frame does not run the removal hooks again.
  EXPECT_EQ(ProbeLog().size(), 4u);
}

TEST_F(RemovalTest, ADelayedRemovalComesAfterItsDelay) {
  Handle<Object> a = Find("a")->Self();
  Destroy(*a, 1.0f);
  Seconds(0.9f);
  EXPECT_TRUE(a);
  // Brings the total to 1.1 seconds, past the delay of 1; at 0.9 the object was still there.
  Seconds(0.2f);
  EXPECT_FALSE(a);
}

struct Looper : Probe {
  int ticks = 0;
  Routine Tick() {
    for (;;) {
      co_await Wait(0.1f);
      ++ticks;
    }
  }
};
MM_REGISTER(Looper) { type.Base<Probe>(); }

// A routine ends with its object, removed or deactivated, but not when only its component is disabled.
TEST_F(EngineDataTest, RoutinesEndWithTheirObject) {
  struct Case {
    const char* what;
    std::function<void(Looper&)> act;
    bool goesOn;
  };
  // The middle case shows that deactivation ends the routine for good: the object is active again
  // before any time passes, yet the ticks stay where they were.
  for (const auto& c : {Case{"component disabled", [](Looper& l) { l.SetEnabled(false); }, true},
                        Case{"object deactivated and back", [](Looper& l) {
                               l.object().SetActive(false);
                               l.object().SetActive(true);
                             }, false},
                        Case{"object removed", [](Looper& l) { Destroy(l.object()); }, false}}) {
    SCOPED_TRACE(c.what);
    Object& o = engine().CreateObject(c.what);
    auto* looper = o.AddComponent<Looper>();
    Handle<Looper> handle = looper->Self<Looper>();
    looper->StartRoutine(looper->Tick());
    Seconds(0.35f);
    int ticks = looper->ticks;
    // Waits of 0.1 end at about 0.1, 0.2 and 0.3 seconds; the fourth would need 0.4.
    EXPECT_EQ(ticks, 3);
    c.act(*looper);
    Seconds(0.5f);
    // The handle is tested first, since after a removal there is no component left to read.
    EXPECT_EQ(handle && handle->ticks > ticks, c.goesOn);
  }
}

}  // namespace
}  // namespace mm::testing
