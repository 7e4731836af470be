/*
 * These tests advance the engine frame by frame and check which waits stand still when the time
 * scale is 0 and which go on. A scene supplies a Waiter; a test starts a routine, a named call, a
 * removal or a count of physics steps on it, then Frames or Seconds moves the clock. Time is read
 * and scaled through static calls, so the order matters: a new scale acts on the time that follows
 * it, not on what has already passed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/time.h"
#include "tests/platform/engine/probe.h"

namespace mm::testing {
namespace {

// The routines raise `resumed` after their last wait, so a test can look at the flag between
// frames. `marks` and `physicsSteps` come from Probe.
struct Waiter : Probe {
  bool resumed = false;
  bool sawPhysicsStep = false;
  float deltaInStep = 0;
  Routine InGameTime(float seconds) {
    co_await Wait(seconds);
    resumed = true;
  }
  Routine InRealTime(float seconds) {
    co_await WaitRealtime(seconds);
    resumed = true;
  }
  Routine ForFrames(int frames) {
    // With a count of 0 the loop makes no wait at all and the routine goes straight to the flag.
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    resumed = true;
  }
  Routine ForPhysicsStep() {
    co_await NextPhysicsStep();
    // Both values are stored at once because they describe the moment of resuming; the test looks
    // at them later, when the step is over.
    sawPhysicsStep = Time::InPhysicsStep();
    deltaInStep = Time::Delta();
    resumed = true;
  }
};
MM_REGISTER(Waiter) { type.Base<Probe>(); }

// One kind of wait: `start` begins it and `done` tells whether it has ended. Both receive the
// Waiter and the victim, so one test body serves cases that use either. `goesOnAtScaleZero` is the
// answer expected from `done` after the frozen stretch.
struct FreezeCase {
  const char* name;
  std::function<void(Waiter&, Handle<Object>&)> start;
  std::function<bool(const Waiter&, const Handle<Object>&)> done;
  bool goesOnAtScaleZero;
};

class TimeScaleTest : public EngineDataTest, public ::testing::WithParamInterface<FreezeCase> {};

// Half a second in, the time scale drops to 0 for five real seconds, then goes back to 1.
TEST_P(TimeScaleTest, ScaleZeroHoldsWhatWaitsInGameTime) {
  LoadScene(nlohmann::json::parse(R"({"objects": [
      {"name": "w", "components": [{"type": "Waiter"}]}, {"name": "victim"}]})"));
  Frames(1);
  Waiter& w = *Find("w")->GetComponent<Waiter>();
  // Held by handle and not by pointer, because one case destroys the object and then asks the
  // handle whether it is gone.
  Handle<Object> victim = Find("victim")->Self();
  GetParam().start(w, victim);
  Seconds(0.5f);
  // Nothing may be done yet: the earliest call is due at 0.6 s, and half a second holds about 25
  // physics steps, short of the 30 that must be passed.
  EXPECT_FALSE(GetParam().done(w, victim));
  Time::SetScale(0);
  Seconds(5.0f);
  EXPECT_EQ(GetParam().done(w, victim), GetParam().goesOnAtScaleZero);
  Time::SetScale(1);
  // Game time now reaches about 1.1 s, a little past the 1 s waits. Had the five frozen seconds
  // counted, the check before this would have failed.
  Seconds(0.6f);
  EXPECT_TRUE(GetParam().done(w, victim));
}

// The callbacks capture nothing, since these values are built before any scene exists. The last
// lambda names the instances after their case; GoogleTest needs such names to be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Waits, TimeScaleTest,
    ::testing::Values(
        FreezeCase{"Routine", [](Waiter& w, Handle<Object>&) { w.StartRoutine(w.InGameTime(1.0f)); },
                   [](const Waiter& w, const Handle<Object>&) { return w.resumed; }, false},
        FreezeCase{"DelayedCall", [](Waiter& w, Handle<Object>&) { w.Invoke("Mark", 1.0f); },
                   [](const Waiter& w, const Handle<Object>&) { return w.marks == 1; }, false},
        FreezeCase{"RepeatedCall", [](Waiter& w, Handle<Object>&) { w.InvokeRepeating("Mark", 0.6f, 0.2f); },
                   [](const Waiter& w, const Handle<Object>&) { return w.marks >= 1; }, false},
        FreezeCase{"DelayedRemoval", [](Waiter&, Handle<Object>& v) { Destroy(*v, 1.0f); },
                   [](const Waiter&, const Handle<Object>& v) { return !v; }, false},
        FreezeCase{"PhysicsSteps", [](Waiter& w, Handle<Object>&) { w.physicsSteps = 0; },
                   [](const Waiter& w, const Handle<Object>&) { return w.physicsSteps > 30; }, false},
        FreezeCase{"RealTimeRoutine", [](Waiter& w, Handle<Object>&) { w.StartRoutine(w.InRealTime(1.0f)); },
                   [](const Waiter& w, const Handle<Object>&) { return w.resumed; }, true},
        FreezeCase{"FrameRoutine", [](Waiter& w, Handle<Object>&) { w.StartRoutine(w.ForFrames(60)); },
                   [](const Waiter& w, const Handle<Object>&) { return w.resumed; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineDataTest, AtScaleZeroTheFrameTimeIsZeroAndGameTimeStandsStill) {
  // Game time has to leave its starting value first, or standing still could not be told from
  // never having run.
  Frames(10);
  float now = Time::Now(), unscaled = Time::Unscaled();
  Time::SetScale(0);
  Frames(30);
  EXPECT_EQ(Time::Delta(), 0.0f);
  EXPECT_EQ(Time::Now(), now);
  // Thirty frames of 1/60 s make half a real second.
  EXPECT_NEAR(Time::Unscaled() - unscaled, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 1 / 60.0f);
}

// A screen that starts frozen must not lose the first frame's time to the steps after its start.
struct Freezer : Component {
  void OnStart() override { Time::SetScale(0); }
};
MM_REGISTER(Freezer) {}
struct DeltaReader : Component {
  // Starts at -1 so that a reading of 0 proves OnFrame ran.
  float seen = -1;
  void OnFrame() override { seen = Time::Delta(); }
};
MM_REGISTER(DeltaReader) {}

TEST_F(EngineDataTest, AScaleSetDuringAFrameHoldsForTheRestOfThatFrame) {
  // The reader is listed before the Freezer, yet must see 0: the start has to take effect before
  // the reader's frame step.
  LoadScene(nlohmann::json::parse(R"({"objects": [
      {"name": "r", "components": [{"type": "DeltaReader"}]}, {"name": "f", "components": [{"type": "Freezer"}]}]})"));
  Frames(1);
  EXPECT_EQ(Find("r")->GetComponent<DeltaReader>()->seen, 0.0f);
  // No frame follows, so Delta must answer with the new scale at once: 2 times 1/60.
  Time::SetScale(2);
  EXPECT_FLOAT_EQ(Time::Delta(), 2 / 60.0f);
}

TEST_F(EngineDataTest, PhysicsStepsFollowGameTimeInFixedSteps) {
  struct Case {
    float scale;
    int steps;
  };
  LoadScene(nlohmann::json::parse(R"({"objects": [{"name": "w", "components": [{"type": "Waiter"}]}]})"));
  Waiter& w = *Find("w")->GetComponent<Waiter>();
  // One real second at scale 0.5 is half a second of game time, and at 0.02 s a step that makes 25
  // steps. The tolerance of 1 allows for a step that falls just across the boundary.
  for (auto [scale, steps] : {Case{1.0f, 50}, Case{0.5f, 25}, Case{2.0f, 100}}) {
    w.physicsSteps = 0;
    Time::SetScale(scale);
    Seconds(1.0f);
    EXPECT_NEAR(w.physicsSteps, steps, 1) << "scale " << scale;
  }
}

TEST_F(EngineDataTest, ARoutineWaitingForAPhysicsStepResumesInsideOneWithTheFixedStep) {
  LoadScene(nlohmann::json::parse(R"({"objects": [{"name": "w", "components": [{"type": "Waiter"}]}]})"));
  Waiter& w = *Find("w")->GetComponent<Waiter>();
  w.StartRoutine(w.ForPhysicsStep());
  Seconds(0.1f);
  ASSERT_TRUE(w.resumed);
  EXPECT_TRUE(w.sawPhysicsStep);
  EXPECT_FLOAT_EQ(w.deltaInStep, Time::kFixedStep);
}

TEST_F(EngineDataTest, ARepeatedCallComesAtItsRateUntilCancelled) {
  LoadScene(nlohmann::json::parse(R"({"objects": [{"name": "w", "components": [{"type": "Waiter"}]}]})"));
  Waiter& w = *Find("w")->GetComponent<Waiter>();
  // Calls are due at 0.5, 1.0, 1.5 and 2.0 s, so 2.2 s gives four. Without the cancel, those at
  // 2.5 and 3.0 would raise the count during the last second.
  w.InvokeRepeating("Mark", 0.5f, 0.5f);
  Seconds(2.2f);
  EXPECT_EQ(w.marks, 4);
  EXPECT_TRUE(w.IsInvoking("Mark"));
  w.CancelInvoke("Mark");
  Seconds(1.0f);
  EXPECT_EQ(w.marks, 4);
  EXPECT_FALSE(w.IsInvoking("Mark"));
}

}  // namespace
}  // namespace mm::testing
