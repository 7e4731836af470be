/*
 * Checks how AdsManager picks a network for rewarded videos, both when asked whether one is
 * available and when told to show one. StartReady resets the process, decides which networks fill,
 * starts the manager and lets the first loads finish; the test then makes its request. The trace
 * shows which network calls followed, and the log shows which checks were asked and in what order.
 * The two paths rank the networks differently: availability asks AppLovin first, while showing
 * tries Facebook first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/services/run_mode.h"
#include "tests/game/ads/ad_calls.h"

namespace mm {
namespace {

using namespace testing;
using Calls = std::vector<std::string>;
using Lines = std::vector<std::string>;

// CallTexts is given this set to pick out the calls that matter here. Korvo has no load entry: its
// initialize call stands as its load in the expectations below.
const std::set<std::string> kRewardedCalls = {
    "applovin load_rewarded", "applovin show_rewarded", "admob load rewarded",    "admob show rewarded",
    "korvo initialize",       "korvo show",             "facebook load rewarded", "facebook show rewarded",
};
// These must equal the whole log text. ChecksAsked then cuts each at the first space, so
// "Check_Korvo_RewardAd At Adsmanager" is reported as "Check_Korvo_RewardAd".
const std::vector<std::string> kCheckLines = {
    "Check_ApplovinRewardedVideo At Adsmanager", "Check_ShowAdmob_RewardAd At Adsmanager",
    "Check_Korvo_RewardAd At Adsmanager", "Check_FB_RewardedVideo At Adsmanager"};

// The cases fill this by position, so {true, false, false, true} means AppLovin and Facebook.
// SetFill takes the networks in another order, which is why StartReady passes the fields by name.
struct Ready {
  bool applovin, admob, korvo, facebook;
};

class RewardedTest : public AdsTest {
 protected:
  // Every network loads a rewarded video at the start; `ready` says which of them fill.
  AdsManager& StartReady(Ready ready, bool editor = false, std::function<void(AdsManager&)> switches = {}) {
    // The reset comes first because the settings after it must survive until Start, and the fills
    // must be in place before Start sends the first loads.
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/ads");
    RunMode::SetEditor(editor);
    SetFill(AdFormat::Rewarded, ready.admob, ready.applovin, ready.facebook, true, ready.korvo);
    AdsManager& m = Start({{"RewardedVideoActive", true}, {"debugLogEnable", true}});
    Seconds(0.5f);
    // Runs after the first loads, so a network can be filled and then switched off. The trace is
    // cleared last to leave only what the test itself causes.
    if (switches) switches(m);
    trace.Clear();
    return m;
  }
  // The per-network checks asked, in order.
  static Lines ChecksAsked(const LogCapture& log) {
    // The outer loop runs over the log, so the result keeps the order of asking and any repeats.
    Lines asked;
    for (const auto& line : log.Lines())
      for (const auto& check : kCheckLines)
        if (line.text == check) asked.push_back(check.substr(0, check.find(' ')));
    return asked;
  }
};

TEST_F(RewardedTest, AvailabilityAsksAppLovinFirstAndLoadsAllFourWhenNothingIsReady) {
  struct Case {
    const char* name;
    Ready ready;
    bool editor;
    std::function<void(AdsManager&)> switches;
    bool available;
    Lines asked;
    Calls loads;
  };
  const Lines all = {"Check_ApplovinRewardedVideo", "Check_ShowAdmob_RewardAd", "Check_Korvo_RewardAd",
                     "Check_FB_RewardedVideo"};
  // Asking stops at the first ready network, and a hit starts no loads: with only Korvo ready,
  // three checks are asked and Facebook's is not. A complete miss loads the networks still in
  // play, leaving out AdMob when it is switched off and AppLovin in the editor, even though each
  // was filled in its case.
  const std::vector<Case> cases = {
      {"nothing ready: four loads", {false, false, false, false}, false, {}, false, all,
       {"applovin load_rewarded", "admob load rewarded", "korvo initialize", "facebook load rewarded"}},
      {"AppLovin and FB ready: only AppLovin asked", {true, false, false, true}, false, {}, true,
       {"Check_ApplovinRewardedVideo"}, {}},
      {"only Korvo ready", {false, false, true, false}, false, {}, true,
       {"Check_ApplovinRewardedVideo", "Check_ShowAdmob_RewardAd", "Check_Korvo_RewardAd"}, {}},
      {"AdMob off: not ready and never loaded", {false, true, false, false}, false,
       [](AdsManager& m) { m.admobAds.Enable_AdmobAdNetwork = false; }, false,
       {"Check_ApplovinRewardedVideo", "Check_Korvo_RewardAd", "Check_FB_RewardedVideo"},
       {"applovin load_rewarded", "korvo initialize", "facebook load rewarded"}},
      {"editor: AppLovin not ready and not loaded", {true, false, false, false}, true, {}, false,
       {"Check_ShowAdmob_RewardAd", "Check_Korvo_RewardAd", "Check_FB_RewardedVideo"},
       {"admob load rewarded", "korvo initialize", "facebook load rewarded"}},
  };
  for (const Case& c : cases) {
    AdsManager& m = StartReady(c.ready, c.editor, c.switches);
    // Created after StartReady so that checks logged during the start are not counted.
    LogCapture log;
    EXPECT_EQ(m.CheckRewardedVideoIsAvailable(), c.available) << c.name;
    EXPECT_EQ(ChecksAsked(log), c.asked) << c.name;
    // No time passes between the check and this line, so the loads must be started inside the
    // check itself.
    EXPECT_EQ(CallTexts(trace, kRewardedCalls), c.loads) << c.name;
  }
}

TEST_F(RewardedTest, EveryCheckThatFindsNothingStartsTheFourLoadsAgain) {
  AdsManager& m = StartReady({false, false, false, false});
  EXPECT_FALSE(m.CheckRewardedVideoIsAvailable());
  // Gives the first four loads time to end without a fill before asking again.
  Seconds(0.5f);
  EXPECT_FALSE(m.CheckRewardedVideoIsAvailable());
  // Two checks with four loads each make eight; an earlier failed load does not hold back a new
  // one.
  EXPECT_EQ(CallTexts(trace, kRewardedCalls).size(), 8u);
}

TEST_F(RewardedTest, ShowPrefersFbThenAppLovinThenAdmobThenKorvo) {
  struct Case {
    Ready ready;
    Calls shown;
  };
  // Each row removes the winner of the row before, which exposes the next in rank. In the last row
  // nothing is ready, and ShowRewardedVideo neither shows nor loads anything, since the filter
  // would also catch a load.
  const std::vector<Case> cases = {
      {{true, false, false, true}, {"facebook show rewarded"}},
      {{true, true, true, false}, {"applovin show_rewarded"}},
      {{false, true, true, false}, {"admob show rewarded"}},
      {{false, false, true, false}, {"korvo show"}},
      {{false, false, false, false}, {}},
  };
  for (const Case& c : cases) {
    AdsManager& m = StartReady(c.ready);
    m.ShowRewardedVideo();
    // On failure the message prints the four flags in Ready's order, for example 1001 for AppLovin
    // and Facebook.
    EXPECT_EQ(CallTexts(trace, kRewardedCalls), c.shown) << c.ready.applovin << c.ready.admob << c.ready.korvo << c.ready.facebook;
  }
}

TEST_F(RewardedTest, ShownFbVideoClearsItsFlagAndAnUnloadedAdmobShowRequestsInstead) {
  AdsManager& m = StartReady({false, false, false, true});
  m.Show_FB_RewardedVideo();
  EXPECT_FALSE(m.fbAds.isLoaded_RewardAd_FB);
  LogCapture log;
  m.Show_FB_RewardedVideo();
  EXPECT_TRUE(log.Contains("Ad not loaded. Click load to request an ad."));
  trace.Clear();
  // AdMob did not fill at the start, so this show call has nothing to present and sends a load
  // request in its place.
  m.ShowAdmob_RewardAd();
  EXPECT_EQ(CallTexts(trace, kRewardedCalls), Calls{"admob load rewarded"});
}

}  // namespace
}  // namespace mm
