/*
 * Steps the level clock through chosen frame lengths and checks its texts, its one failure at
 * time-up, and its low-time colour, beeps and caption. The granted time goes in through
 * Constants::time, which the clock takes over on its first frame; after that its own timer field
 * counts down. Results come back through the Constants flags, the GameFailed event, the trace and
 * Captions. Order matters: the grant must be written before the first frame, and a result flag
 * that a test wants in force must be set after it, because the start clears those flags.
 */
#include "game/level/time_manager.h"

#include <gtest/gtest.h>

#include "game/state/captions.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/state/level_session.h"
#include "game/state/settings.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/trace.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

// Shared by the counters of all the tests here, so it has to be zeroed before each count.
int gFailures = 0;

// Counts how often the failure is raised, which the GameFailed flag cannot tell. It unsubscribes
// with the same object and method it subscribed with.
struct FailureCounter : Component {
  void OnEnable() override { EventManager::GameFailed.Subscribe({*this, &FailureCounter::Failed}); }
  void OnDisable() override { EventManager::GameFailed.Unsubscribe({*this, &FailureCounter::Failed}); }
  void Failed() { ++gFailures; }
};
MM_REGISTER(FailureCounter) {}

class TimeManagerTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gFailures = 0;
  }
  // A timer granted `seconds`, started (its first frame step at time scale `scale`).
  TimeManager& StartTimer(float seconds, float scale = 1) {
    // Written before the clock's first frame, which is when the grant is read.
    Constants::time = seconds;
    Object& o = engine().CreateObject("Timer");
    o.AddComponent<FailureCounter>();
    auto* clock = o.AddComponent<TimeManager>();
    clock->timerText = o.AddComponent<Text>()->Self<Text>();
    clock->timeTextObjectiveDialogue = engine().CreateObject("Objective").AddComponent<Text>()->Self<Text>();
    Time::SetScale(scale);
    // A frame of zero length runs the clock's start and first check without using up time, so
    // tests can count from the full grant.
    Frames(1, 0.0f);
    return *clock;
  }
  static std::string Clock(const TimeManager& t) { return t.timerText->text; }
  static std::string Objective(const TimeManager& t) { return t.timeTextObjectiveDialogue->text; }
};

TEST_F(TimeManagerTest, StartShowsTheGrantedTimeUnpadded) {
  // Minutes and seconds are cut to whole numbers, not rounded: 125 gives 2 and 5, 59.9 gives 0 and
  // 59. A seconds part of zero is "00" in the dialogue but "0" on the clock, and 5 stays a single
  // digit in both.
  const std::vector<std::tuple<float, std::string, std::string>> cases = {
      {90, "1:30 min.", "1 : 30"},    {60, "1:00 min.", "1 : 0"}, {65, "1:5 min.", "1 : 5"},
      {59.9f, "0:59 min.", "0 : 59"}, {125, "2:5 min.", "2 : 5"}, {12, "0:12 min.", "0 : 12"}};
  for (const auto& [granted, objective, clock] : cases) {
    SCOPED_TRACE(granted);
    ResetProcessState();
    TimeManager& t = StartTimer(granted, 0);
    EXPECT_EQ(Objective(t), objective);
    EXPECT_EQ(Clock(t), clock);
    // The fraction is dropped from the texts only; the timer keeps 59.9.
    EXPECT_EQ(t.timer, granted);
  }
}

TEST_F(TimeManagerTest, StartClearsTheResultFlags) {
  // Raised before the timer exists, with a grant long enough that the clock does not fail again at
  // once.
  Constants::GameFailed = Constants::timeUp = Constants::GameCompleted = true;
  StartTimer(30);
  EXPECT_FALSE(Constants::GameFailed);
  EXPECT_FALSE(Constants::timeUp);
  EXPECT_FALSE(Constants::GameCompleted);
}

TEST_F(TimeManagerTest, FailsOnceWhenLessThanASecondIsLeft) {
  TimeManager& t = StartTimer(2);
  // Steps of 0.25 are exact in binary, so this lands on 1.0, which still counts as time left. The
  // next step leaves 0.75, which shows as 0 and fails.
  Frames(4, 0.25f);  // exactly 1 second left
  EXPECT_EQ(Clock(t), "0 : 1");
  EXPECT_EQ(gFailures, 0);
  Frames(1, 0.25f);
  EXPECT_EQ(Clock(t), "0 : 0");
  EXPECT_EQ(gFailures, 1);
  EXPECT_TRUE(Constants::timeUp);
  EXPECT_EQ(Constants::failureMessage, "Play fastly and save your time");
  // Five more seconds of frames: the failure is not raised again and the timer stays at 0.75
  // instead of running to 0.
  Frames(20, 0.25f);
  EXPECT_EQ(gFailures, 1);
  EXPECT_FLOAT_EQ(t.timer, 0.75f) << "the clock stops at the time-up";
}

TEST_F(TimeManagerTest, AGrantBelowOneSecondFailsOnTheFirstFrameEvenWhileFrozen) {
  // Time scale 0 keeps the grant at 0.5, so the failure comes from the check on the first frame
  // and not from time passing.
  TimeManager& t = StartTimer(0.5f, 0);
  EXPECT_EQ(Objective(t), "0:00 min.");
  EXPECT_EQ(gFailures, 1);
  EXPECT_TRUE(Constants::timeUp);
}

TEST_F(TimeManagerTest, ALongFrameStillEndsOnZeroAndFails) {
  TimeManager& t = StartTimer(2);
  // The step is longer than the 2 seconds left, and the timer must stop at 0 rather than go
  // negative.
  Frames(1, 5.0f);
  EXPECT_EQ(Clock(t), "0 : 0");
  EXPECT_EQ(gFailures, 1);
  EXPECT_EQ(t.timer, 0.0f);
}

TEST_F(TimeManagerTest, ACompletedLevelIsNeverFailedByTheClock) {
  TimeManager& t = StartTimer(3);
  // Set after the start, which would have cleared it.
  Constants::GameCompleted = true;
  // Five seconds of frames against a grant of 3: the clock does run out, yet no failure follows.
  Frames(10, 0.5f);
  EXPECT_EQ(gFailures, 0);
  EXPECT_FALSE(Constants::timeUp);
  EXPECT_EQ(Clock(t), "0 : 0");
  EXPECT_EQ(Constants::failureMessage, "");
}

TEST_F(TimeManagerTest, TheClockStandsStill) {
  struct Case {
    const char* why;
    std::function<void()> freeze;
  };
  // Either freeze is applied to a running clock. The failed flag in particular would be wiped if
  // it were set before the start. Setting it raises no event, so the failure count stays 0.
  const std::vector<Case> cases = {{"time scale 0", [] { Time::SetScale(0); }},
                                   {"level already failed", [] { Constants::GameFailed = true; }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ResetProcessState();
    // SetUp runs once for the whole test, so each case zeroes the count itself.
    gFailures = 0;
    TimeManager& t = StartTimer(90);
    Frames(2, 0.5f);
    c.freeze();
    // Two half seconds took 90 down to 89; the 300 seconds here must take nothing more.
    Frames(600, 0.5f);
    EXPECT_FLOAT_EQ(t.timer, 89.0f);
    EXPECT_EQ(Clock(t), "1 : 29");
    EXPECT_EQ(gFailures, 0);
  }
}

// The timer is listed before the setup in the scene, yet reads the time that this level's setup wrote.
TEST_F(TimeManagerTest, ReadsTheTimeThatTheLevelSetupWrote) {
  // Four bottles under the level's group make the setup grant 12 seconds, which differs from any
  // time this test writes itself.
  nlohmann::json bottles = nlohmann::json::array();
  for (int i = 0; i < 4; ++i) bottles.push_back({{"name", "B" + std::to_string(i)}, {"tag", "Bottle"}});
  LoadScene(
      {{"objects",
        {{{"name", "Clock"}, {"components", {{{"type", "Text"}}, {{"type", "TimeManager"}, {"timerText", "/Clock"}}}}},
         {{"name", "Level1"}, {"active", false}, {"children", bottles}},
         {{"name", "Setup"}, {"components", {{{"type", "GameController"}, {"levelTimeMode", {"/Level1"}}}}}}}}});
  // Mode and level are chosen after the load but before the first frame, in which the setup reads
  // them. Time scale 0 then keeps the timer at exactly 12.
  Constants::ModeSelected = "timemode";
  Constants::level = 1;
  Time::SetScale(0);
  Frames(1);
  EXPECT_EQ(Find("Clock")->GetComponent<TimeManager>()->timer, 12.0f);
  EXPECT_EQ(Find("Clock")->GetComponent<Text>()->text, "0 : 12");
}

// The low-time caption is said once as ten seconds remain, and the caption line shows it for its hold
// only when the player has captions on.
TEST_F(TimeManagerTest, TenSecondsLeftIsCaptionedOnceAndShownOnlyWithCaptionsOn) {
  for (bool captions : {false, true}) {
    SCOPED_TRACE(captions ? "captions on" : "captions off");
    Settings::Set(SettingId::Captions, captions);
    Object& panel = engine().CreateObject("Panel");
    panel.SetActive(false);
    // The caption line has an object of its own, so it stays active while the panel it shows is
    // switched off.
    auto* line = engine().CreateObject("Line").AddComponent<CaptionLine>();
    line->panel = panel.Self();
    line->line = panel.AddComponent<Text>()->Self<Text>();
    // Half a second above the threshold: the first 20 frames stay short of it and the next 20 pass
    // it.
    StartTimer(10.5f);
    Frames(20);
    EXPECT_FALSE(panel.activeSelf());
    Frames(20);  // past ten seconds left
    CaptionCue cue{};
    float at = 0;
    // The cue is recorded with captions off as well; the setting decides only whether the panel
    // shows.
    ASSERT_TRUE(Captions::Said(cue, at));
    EXPECT_EQ(cue, CaptionCue::LowTime);
    EXPECT_EQ(panel.activeSelf(), captions);
    if (captions) {
      EXPECT_EQ(panel.GetComponent<Text>()->text, Captions::TextOf(CaptionCue::LowTime));
    }
    Seconds(line->holdSeconds + 0.1f);
    EXPECT_FALSE(panel.activeSelf());
    // Said() reports the latest cue and its time, so an unchanged time means that it was not said
    // again.
    float again = 0;
    Captions::Said(cue, again);
    EXPECT_EQ(again, at);  // said once, not every frame after
    // Clears the recorded cue, so that the second pass does not find the first one's.
    ResetProcessState();
  }
}

// The texts stay what they are; only the colour and one beep a second say that time runs low.
TEST_F(TimeManagerTest, TheLastTenSecondsTurnTheClockRedAndBeepOnceASecond) {
  std::vector<float> beeps;
  // Notes the game time of each countdown beep, so that both their number and their spacing can be
  // checked.
  auto sink = Trace::AddSink([&](std::string_view kind, const nlohmann::json& data) {
    if (kind == "sound" && data["clip"] == "countdown_beep") beeps.push_back(Time::Now());
  });
  Constants::time = 12.5f;
  // Built by hand because the beep needs an audio source. The clock gets no dialogue text here and
  // has to run without one.
  Object& o = engine().CreateObject("Timer");
  o.AddComponent<FailureCounter>();
  o.AddComponent<AudioSource>()->playOnAwake = false;
  auto* clock = o.AddComponent<TimeManager>();
  clock->timerText = o.AddComponent<Text>()->Self<Text>();
  clock->beep = AudioClips::Load("countdown_beep");
  Frames(1, 0.0f);
  const Color calm = clock->timerText->color;
  Frames(4, 0.5f);  // 10.5 left
  EXPECT_EQ(clock->timerText->color, calm);
  EXPECT_TRUE(beeps.empty());
  Frames(2, 0.5f);  // 9.5 left
  EXPECT_EQ(clock->timerText->color, clock->warningColor);
  EXPECT_EQ(Clock(*clock), "0 : 9") << "the text reads as before";
  // Ten seconds of frames against 9.5 left. Ten beeps a second apart span nine seconds, so with
  // the first at 10 left the last falls at 1, ahead of the time-up at 0.75.
  Frames(40, 0.25f);  // to the end of the clock and on
  Trace::RemoveSink(sink);
  EXPECT_EQ(beeps.size(), 10u) << "one for each of the last ten seconds, none at 0 or after";
  for (size_t i = 1; i < beeps.size(); ++i) EXPECT_NEAR(beeps[i] - beeps[i - 1], 1.0f, 0.01f);
  EXPECT_EQ(gFailures, 1);
}

// The last target down a second before the screen shows the win: from then on no countdown beep and no
// low-time caption, though the clock itself runs on to the screen as before.
TEST_F(TimeManagerTest, AWonLevelNeitherBeepsNorSaysTimeIsLow) {
  int beeps = 0;
  auto sink = Trace::AddSink([&](std::string_view kind, const nlohmann::json& data) {
    if (kind == "sound" && data.value("clip", "") == "countdown_beep") ++beeps;
  });
  Constants::time = 10.5f;
  Object& o = engine().CreateObject("Timer");
  o.AddComponent<AudioSource>()->playOnAwake = false;
  auto* clock = o.AddComponent<TimeManager>();
  clock->beep = AudioClips::Load("countdown_beep");
  Frames(1, 0.0f);
  Frames(1, 0.25f);
  // Called at 10.25 left, before the low-time threshold, so that the clock crosses it with the
  // level already won.
  LevelSession::Complete();
  // Two more seconds take the clock past 10 and 9, where an unfinished level would beep.
  Frames(8, 0.25f);  // 8.25 s left
  Trace::RemoveSink(sink);
  EXPECT_NEAR(clock->timer, 8.25f, 0.01f);
  EXPECT_EQ(beeps, 0);
  CaptionCue cue{};
  float at = 0;
  EXPECT_FALSE(Captions::Said(cue, at));
}

}  // namespace
}  // namespace mm
