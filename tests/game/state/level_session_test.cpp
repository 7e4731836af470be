/*
 * Follows a level from its first fallen target to its win or failure, and checks the allowance
 * each mode grants. Session calls are observed in three ways: typed events gathered by a listener
 * component, named events counted by the hub recorder, and the static fields and stored coins they
 * change. That state outlives a single call, so the fixture begins a session and clears the
 * outcome before each test. The last test is about the typed events themselves, when handlers
 * change while one is being raised.
 */
#include "game/state/level_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/constants.h"
#include "platform/core/random.h"
#include "platform/prefs/prefs.h"
#include "tests/testing/engine_fixture.h"
#include "tests/testing/hub_recorder.h"

namespace mm {
namespace {

// Hears the session's typed events as the game's own code would.
struct SessionListener : Component {
  // Events are kept in order of arrival, so a test can check both how many came and what the
  // second one carried.
  std::vector<TargetDown> down;
  std::vector<LevelFailed> failures;
  std::vector<LevelCompleted> completions;
  void Down(const TargetDown& e) { down.push_back(e); }
  void Failed(const LevelFailed& e) { failures.push_back(e); }
  void Completed(const LevelCompleted& e) { completions.push_back(e); }
};
MM_REGISTER(SessionListener) {}

class LevelSessionTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    listener = engine().CreateObject("Listener").AddComponent<SessionListener>();
    // These subscriptions outlast Begin and ClearOutcome: the failure test calls both again for
    // each case and still hears its events here.
    LevelSession::targetDown.Subscribe(*listener, &SessionListener::Down);
    LevelSession::failed.Subscribe(*listener, &SessionListener::Failed);
    LevelSession::completed.Subscribe(*listener, &SessionListener::Completed);
    LevelSession::Begin();
    LevelSession::ClearOutcome();
  }
  SessionListener* listener = nullptr;
  testing::HubRecorder hub;
};

TEST_F(LevelSessionTest, TheLevelCompletesOnceAtTheMomentTheLastTargetFalls) {
  // With a total of 2, the first count completes nothing, the second completes the level and the
  // third goes past it. Counting does not stop there: killCounter reaches 3 and three TargetDown
  // events arrive, but there is one completion.
  LevelSession::SetTargets(2);
  LevelSession::CountTarget();
  EXPECT_EQ(hub.Count("GameCompleted"), 0);
  LevelSession::CountTarget(40);
  LevelSession::CountTarget();  // past the total: never completes again
  EXPECT_EQ(hub.Count("GameCompleted"), 1);
  EXPECT_EQ(Constants::killCounter, 3);
  ASSERT_EQ(listener->down.size(), 3u);
  EXPECT_EQ(listener->down[1].worth, 40);
  EXPECT_EQ(listener->down[1].down, 2);
  EXPECT_EQ(listener->down[1].total, 2);
  ASSERT_EQ(listener->completions.size(), 1u);
  EXPECT_EQ(listener->completions[0].targets, 2);
}

TEST_F(LevelSessionTest, AKilledSoldierPaysItsBountyCountsAndCallsTheNext) {
  Prefs::SetInt(Constants::totalCoins, 1000);
  LevelSession::SetTargets(5);
  // Set to false so that true afterwards can only come from the kills.
  Constants::regenerateEnemy = false;
  LevelSession::CharacterKilled();
  LevelSession::CharacterKilled();
  EXPECT_TRUE(Constants::regenerateEnemy);
  ASSERT_EQ(listener->down.size(), 2u);
  // The bounty varies from 50 to 99, so the expected sum is taken from the events. Worths of 60
  // and 75 would mean 135 coins earned and 1135 stored.
  const int paid = listener->down[0].worth + listener->down[1].worth;
  for (const TargetDown& d : listener->down) {
    EXPECT_GE(d.worth, 50);
    EXPECT_LE(d.worth, 99);
  }
  EXPECT_EQ(Prefs::GetInt(Constants::totalCoins), 1000 + paid);
  EXPECT_EQ(LevelSession::CoinsEarned(), paid);
  EXPECT_EQ(Constants::killCounter, 2);
}

TEST_F(LevelSessionTest, AFailureKeepsTheReasonGivenBeforeWhenItHasNoneOfItsOwn) {
  struct Case {
    const char* name;
    void (*report)();
    std::string reason;
    bool timeUp;
    std::string_view cause;
  };
  const Case cases[] = {
      {"shot animal", &LevelSession::AnimalShot, "you hit the animal", false, "animal_shot"},
      {"fallen bottle", &LevelSession::BottleFell, "Bottle hit to the ground", false, "bottle_fell"},
      {"clock", &LevelSession::TimeRanOut, "Play fastly and save your time", true, "time_up"},
      {"no bullets", &LevelSession::OutOfBullets, "you ran out of the bullets", false, "out_of_bullets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts afresh: the clock case leaves timeUp true while the one after it expects
    // false. The recorders are emptied too, or the counts of 2 would grow from case to case.
    LevelSession::Begin();
    LevelSession::ClearOutcome();
    listener->failures.clear();
    hub.Clear();
    c.report();
    // PlayerDown brings no reason of its own. Its event is the second, failures[1], and must
    // repeat the message, time flag and cause of the report before it.
    LevelSession::PlayerDown();
    EXPECT_EQ(Constants::failureMessage, c.reason);
    EXPECT_EQ(Constants::timeUp, c.timeUp);
    EXPECT_EQ(hub.Count("GameFailed"), 2) << "every report raises, as the screens expect";
    ASSERT_EQ(listener->failures.size(), 2u);
    EXPECT_EQ(listener->failures[1].reason, c.reason);
    EXPECT_EQ(listener->failures[1].timeUp, c.timeUp);
    EXPECT_EQ(listener->failures[1].cause, c.cause) << "the dead player keeps the cause too";
  }
}

TEST_F(LevelSessionTest, ASettledFailureIsNotRaisedAgainByTheSpentWeaponOrTheDeadPlayer) {
  LevelSession::AnimalShot();
  // Settling is what silences the later reports; without it, as the test above shows, each one
  // raises GameFailed again. The hub is cleared after settling so that only the later calls are
  // counted.
  LevelSession::SettleFailed();
  hub.Clear();
  LevelSession::OutOfBullets();
  LevelSession::PlayerDown();
  EXPECT_EQ(hub.Count("GameFailed"), 0);
  EXPECT_EQ(Constants::failureMessage, "you hit the animal");
}

TEST_F(LevelSessionTest, EachModeGrantsItsBulletsSecondsAndMagazine) {
  struct Case {
    std::string mode;
    // Both ends are inclusive, and equal ends pin an exact value: bullet mode must allow just the
    // 7 passed in, and time mode must give 21 seconds. An empty magazine means the mode sets no
    // limit.
    int bulletsMin, bulletsMax;
    float secondsMin, secondsMax;
    std::optional<int> magazine;
  };
  const Case cases[] = {
      {"bulletmode", 7, 7, 60, 119, 8},
      {"easymode", 100, 199, 60, 119, std::nullopt},
      {"timemode", 100, 149, 21, 21, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Constants::ModeSelected = c.mode;
    // Some allowances vary between calls, so repeating the grant gives a value outside its range
    // more chances to show.
    for (int draw = 0; draw < 20; ++draw) {
      LevelSession::GrantAllowance(7);
      EXPECT_GE(LevelSession::BulletsAllowed(), c.bulletsMin);
      EXPECT_LE(LevelSession::BulletsAllowed(), c.bulletsMax);
      EXPECT_GE(Constants::time, c.secondsMin);
      EXPECT_LE(Constants::time, c.secondsMax);
    }
    EXPECT_EQ(LevelSession::MagazineLimit(), c.magazine);
  }
}

// During a raise, a handler that subscribes another and unsubscribes a third: the new one waits for the
// next raise, the dropped one is not called; a removed component is never called.
struct Reshuffler : Component {
  SessionListener* join = nullptr;
  SessionListener* drop = nullptr;
  int heard = 0;
  void Down(const TargetDown&) {
    // The handlers are changed on the first raise only; otherwise the second raise would subscribe
    // `join` again.
    if (++heard > 1) return;
    LevelSession::targetDown.Subscribe(*join, &SessionListener::Down);
    LevelSession::targetDown.Unsubscribe(*drop);
  }
};
MM_REGISTER(Reshuffler) {}

TEST_F(LevelSessionTest, TypedHandlersChangedDuringARaiseApplyFromTheNext) {
  auto* shuffler = engine().CreateObject("Shuffler").AddComponent<Reshuffler>();
  auto* late = engine().CreateObject("Late").AddComponent<SessionListener>();
  auto* gone = engine().CreateObject("Gone").AddComponent<SessionListener>();
  // Drops the subscription made in SetUp, so the shuffler can be subscribed ahead of the listener.
  // It has to be called first, or the listener would have heard the event before being dropped.
  LevelSession::targetDown.Clear();
  LevelSession::targetDown.Subscribe(*shuffler, &Reshuffler::Down);
  LevelSession::targetDown.Subscribe(*listener, &SessionListener::Down);
  LevelSession::targetDown.Subscribe(*gone, &SessionListener::Down);
  shuffler->join = late;
  shuffler->drop = listener;
  // Destroyed while still subscribed, and before any raise, so the session has to pass over a
  // handler whose component no longer exists.
  engine().DestroyNow(gone->object());
  LevelSession::SetTargets(10);
  // In this first raise the shuffler swaps the two: the listener is already out and `late` is not
  // yet in, so neither records anything. The next raise reaches `late` once.
  LevelSession::CountTarget();
  EXPECT_TRUE(listener->down.empty());
  EXPECT_TRUE(late->down.empty());
  LevelSession::CountTarget();
  EXPECT_EQ(late->down.size(), 1u);
  // The shuffler and `late` remain; the dropped listener and the destroyed component no longer
  // count.
  EXPECT_EQ(LevelSession::targetDown.HandlerCount(), 2);
}

}  // namespace
}  // namespace mm
