/*
 * Checks the rules that hold an interstitial back: a least time since the last full-screen ad, a
 * stretch of play before a pause may show one, and a number of levels to play first. Run makes two
 * moments through AdMob's chain: the first must show and starts the clock, the case's own steps
 * then pass time or report play, and the second is compared by its calls and its log line. All
 * networks fill in Run, so an empty second moment comes from the pacing and not from a lack of
 * ads.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/time.h"
#include "tests/game/ads/ad_calls.h"

namespace mm {
namespace {

using namespace testing;
using Calls = std::vector<std::string>;

// A moment let through shows and at once requests the next ad. A paced moment has an empty list:
// it makes no request either.
const Calls kShown = {"admob show interstitial", "admob load interstitial"};

// Declared ahead because Case takes a reference to the fixture, which in turn takes a Case in Run.
class PacingTest;

struct Case {
  const char* name;
  json settings;
  // What happens between the first moment (AdMob's chain, always shown) and the second.
  std::function<void(AdsManager&, PacingTest&)> between;
  Calls second;
  // The one line the second moment logs; empty: none.
  const char* line;
};

class PacingTest : public AdsTest {
 public:
  // Public because the lambdas of the table hold a plain PacingTest&, and a derived test class
  // cannot call protected members through that.
  void Wait(float s) { Seconds(s); }

 protected:
  Calls Moment(AdsManager& m) {
    trace.Clear();
    m.ShowInterstitial_Admob();
    return CallTexts(trace, kInterstitialCalls);
  }
  void Run(const Case& c) {
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/ads");
    SetFill(AdFormat::Interstitial, true, true, true, true, true);
    AdsManager& m = Start(c.settings);
    Seconds(0.5f);
    // Without a first ad there is no time to measure from. A failure here leaves this case alone,
    // and the loop goes on with the next.
    ASSERT_EQ(Moment(m), kShown) << c.name;
    // Lets the request made by the first show answer, so an ad is ready again. It also counts
    // towards the least time: a wait of 30 s puts the second moment at 30.5 s.
    Seconds(0.5f);
    c.between(m, *this);
    LogCapture log;
    EXPECT_EQ(Moment(m), c.second) << c.name;
    // A count of exactly one shows that the pacing is asked once for the moment and not again for
    // each network of the chain.
    const int paced = log.Count("Interstitial paced");
    if (*c.line) {
      EXPECT_EQ(paced, 1) << c.name;
      EXPECT_TRUE(log.Contains(c.line)) << c.name << ": " << (log.Lines().empty() ? "" : log.Lines().back().text);
    } else {
      EXPECT_EQ(paced, 0) << c.name;
    }
  }
};

TEST_F(PacingTest, AMomentInsideThePacingLogsOneLineAndEntersNoChain) {
  // Each setting switches on one rule and leaves the others at 0, so a row tests its rule alone.
  const json least = {{"minSecondsBetweenFullScreenAds", 60}};
  const json pause = {{"noPauseAdSecondsIntoLevel", 60}};
  const std::vector<Case> cases = {
      {"settings 0: the next moment shows at once", {}, [](AdsManager&, PacingTest&) {}, kShown, ""},
      {"settings 0: a pause at the start of a level shows",
       {},
       [](AdsManager& m, PacingTest&) { m.pacing.LevelPlayStarted(); },
       kShown,
       ""},
      {"closer than the least time: nothing",
       least,
       [](AdsManager&, PacingTest& t) { t.Wait(30); },
       {},
       "since the last full-screen ad (at least 60 s)"},
      {"the least time passed: shown", least, [](AdsManager&, PacingTest& t) { t.Wait(60); }, kShown, ""},
      // Result screens hold the time scale at 0; the least time runs on in real time.
      {"the least time counts while the game is frozen", least,
       [](AdsManager&, PacingTest& t) {
         Time::SetScale(0);
         t.Wait(60);
       },
       kShown, ""},
      {"a rewarded video shown starts the least time again",
       least,
       [](AdsManager& m, PacingTest& t) {
         // The video is shown about 60 s after the first ad and the moment comes 30 s later.
         // Measured from the first ad that would be 90 s and allowed; measured from the video it
         // is too soon.
         t.Wait(59);
         // Run fills interstitials only, so the rewarded video needs a fill of its own before it
         // is loaded.
         AdFill::Set(AdNetwork::AudienceNetwork, AdFormat::Rewarded, {true, 0.1, ""});
         m.LoadRewardedVideo_FB();
         t.Wait(0.5f);
         m.ShowRewardedVideo();
         t.Wait(30);
       },
       {},
       "30 s since the last full-screen ad"},
      {"a pause 30 s into a level: nothing",
       pause,
       [](AdsManager& m, PacingTest& t) {
         m.pacing.LevelPlayStarted();
         t.Wait(30.2f);
       },
       {},
       "pause 30 s into the level (none before 60 s)"},
      // Paused, the level's play time stands still.
      {"time frozen in a level does not count as play",
       pause,
       [](AdsManager& m, PacingTest& t) {
         m.pacing.LevelPlayStarted();
         t.Wait(30.2f);
         Time::SetScale(0);
         // By real time the level is now 90.2 s old, past the 60 s, yet the log must still say 30
         // s.
         t.Wait(60);
       },
       {},
       "pause 30 s into the level"},
      {"a pause after a minute of play: shown", pause,
       [](AdsManager& m, PacingTest& t) {
         m.pacing.LevelPlayStarted();
         t.Wait(60.5f);
       },
       kShown, ""},
      {"a level's result ends its play: the result screen shows", pause,
       [](AdsManager& m, PacingTest& t) {
         // After 5 s of play a pause would be held back; the end of play lifts the rule at once.
         m.pacing.LevelPlayStarted();
         t.Wait(5);
         m.pacing.LevelPlayEnded();
       },
       kShown, ""},
      {"a level left early ends its play", pause,
       [](AdsManager& m, PacingTest&) {
         m.pacing.LevelPlayStarted();
         m.pacing.LevelLeft();
       },
       kShown, ""},
  };
  for (const Case& c : cases) Run(c);
}

TEST_F(PacingTest, NoInterstitialBeforeTheFirstLevelWasPlayedAndTheCountStopsThere) {
  SetFill(AdFormat::Interstitial, true, true, true, true, true);
  AdsManager& m = Start({{"levelsBeforeFirstInterstitial", 1}});
  Seconds(0.5f);
  LogCapture log;
  EXPECT_EQ(Moment(m), Calls{});
  EXPECT_TRUE(log.Contains("Interstitial paced: 0 of 1 first levels played"));
  m.pacing.LevelPlayStarted();
  m.pacing.LevelLeft();
  EXPECT_EQ(Moment(m), Calls{}) << "a level left before its result was not played";
  m.pacing.LevelPlayStarted();
  m.pacing.LevelPlayEnded();
  EXPECT_EQ(Moment(m), kShown);
  // The rule is met with 1 of 1 levels, so this further end must leave the stored count at 1.
  m.pacing.LevelPlayEnded();
  EXPECT_EQ(Prefs::GetInt(AdPacing::kLevelsPlayed), 1) << "counted only while the rule waits for it";
}

TEST_F(PacingTest, WithTheRulesOffTheStoreGetsNothingOfThem) {
  AdsManager& m = Start();
  m.pacing.LevelPlayStarted();
  m.pacing.LevelPlayEnded();
  // With levelsBeforeFirstInterstitial at 0 no rule needs the count, so even a completed level
  // writes no key.
  EXPECT_FALSE(Prefs::HasKey(AdPacing::kLevelsPlayed));
}

TEST_F(PacingTest, ASettingOutOfRangeIsRefusedAndTheManagerKeepsItsOwn) {
  LogCapture log;
  AdsManager& m = Start({{"settingsFile", "settings/paced_too_far_ads.json"}});
  EXPECT_TRUE(log.Contains(
      "settings/paced_too_far_ads.json: minSecondsBetweenFullScreenAds must be 0 to 3600 seconds; the ad manager keeps "
      "its own settings"));
  EXPECT_EQ(m.pacing.minSecondsBetweenFullScreenAds, 0);
  EXPECT_EQ(m.pacing.levelsBeforeFirstInterstitial, 0) << "nothing of the file is taken";
}

}  // namespace
}  // namespace mm
