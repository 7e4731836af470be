/*
 * Feeds network events to the ad adapters, mostly by calling their handlers directly, and checks
 * what comes out: log lines, calls to the networks and the banner flags held by the ad manager.
 * Tests begin by starting a manager, which brings up the adapters as its child objects, and then
 * look at the log and the ad trace. Both collect over time, so a check on a count or a full list
 * depends on clearing the trace or opening a new log capture just before the event.
 */
#include <gtest/gtest.h>

#include "game/ads/admob_event.h"
#include "game/ads/applovin_custom_events.h"
#include "game/ads/chartboost_event.h"
#include "game/ads/korvo_ads_event_listener.h"
#include "platform/ads/korvo.h"
#include "tests/game/ads/ads_test.h"

namespace mm {
namespace {

using namespace testing;

class AdaptersTest : public AdsTest {
 protected:
  // Starts the manager, lets one frame pass for the adapters to start, then clears the trace so
  // that the calls made during start-up do not count in the tests. The debug log is on by default
  // because most checks read its lines.
  AdsManager& Manager(json fields = {{"debugLogEnable", true}}) {
    AdsManager& m = Start(std::move(fields));
    Frames(1);
    trace.Clear();
    return m;
  }
  static std::vector<std::string> AdLines(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines())
      if (line.text.find("instance") == std::string::npos) out.push_back(line.text);
    return out;
  }
};

TEST_F(AdaptersTest, AdaptersRegisterThemselvesAndTheKorvoListenerIsFound) {
  AdsManager& m = Manager();
  EXPECT_EQ(&AdmobEvent::instance->object(), Find("/Adsmanager/AdmobEvent"));
  EXPECT_EQ(&ChartboostEvent::instance->object(), Find("/Adsmanager/ChartboostEvent"));
  // AdMob and Chartboost are reached through their own instance pointers, the Korvo listener
  // through the manager, which has to have found it by now.
  EXPECT_EQ(&m.korvoAds.korvoAdEventListener->object(), Find("/Adsmanager/KorvoAdsEventListener"));
}

// Each AppLovin text goes through the interstitial tests, then the rewarded tests; only
// "LOADINTERFAILED" must match exactly.
TEST_F(AdaptersTest, AppLovinEventTexts) {
  struct Case {
    std::string ev;
    std::vector<std::string> lines;
    // The number of new loads the event must cause: closing an ad asks for the next one, while a
    // failed load does not.
    int preloads, rewardedLoads;
  };
  // "HIDDENINTER HIDDENREWARDED" matches once in each group, so it logs two lines and starts two
  // loads. "LOADINTERFAILED:timeout" does nothing because of its extra text, while
  // "REWARDAPPROVEDINFO|10|coins" is recognised in spite of it. Case matters: "hiddeninter" is
  // ignored.
  const std::vector<Case> cases = {
      {"DISPLAYEDINTER", {"Applovin interstitial is shown now"}, 0, 0},
      {"HIDDENINTER", {"Applovin interstitial was closed"}, 1, 0},
      {"LOADEDINTER", {"Applovin interstitial ad was successfully loaded."}, 0, 0},
      {"LOADINTERFAILED", {"Applovin interstitial ad failed to load."}, 0, 0},
      {"LOADINTERFAILED:timeout", {}, 0, 0},
      {"REWARDAPPROVEDINFO|10|coins", {"Applovin Rewarded ad display"}, 0, 0},
      {"LOADEDREWARDED", {"Applovin rewarded video was successfully loaded."}, 0, 0},
      {"LOADREWARDEDFAILED", {"Applovin rewarded video failed to load."}, 0, 0},
      {"HIDDENREWARDED", {"Applovin rewarded video was closed"}, 0, 1},
      {"HIDDENINTER HIDDENREWARDED", {"Applovin interstitial was closed", "Applovin rewarded video was closed"}, 1, 1},
      // In a group only the first match acts.
      {"DISPLAYEDINTER+HIDDENINTER", {"Applovin interstitial is shown now"}, 0, 0},
      {"hiddeninter", {}, 0, 0},
      {"SOMETHINGELSE", {}, 0, 0},
  };
  Manager();
  auto* events = Find("ApplovinCustomEvents")->GetComponent<ApplovinCustomEvents>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ev);
    // One manager serves all the cases, so the trace is cleared and a new capture opened for each;
    // otherwise the counts would add up from case to case.
    trace.Clear();
    LogCapture log;
    events->onAppLovinEventReceived(c.ev);
    EXPECT_EQ(AdLines(log), c.lines);
    EXPECT_EQ(trace.CountCalls("applovin", "preload_interstitial"), c.preloads);
    EXPECT_EQ(trace.CountCalls("applovin", "load_rewarded"), c.rewardedLoads);
  }
}

TEST_F(AdaptersTest, AppLovinReloadsHappenWithoutDebugLog) {
  Manager({{"debugLogEnable", false}});
  LogCapture log;
  Find("ApplovinCustomEvents")->GetComponent<ApplovinCustomEvents>()->onAppLovinEventReceived("HIDDENINTER HIDDENREWARDED");
  // The debug setting silences the text and nothing else: the loads below must still happen.
  EXPECT_TRUE(AdLines(log).empty());
  EXPECT_EQ(trace.CountCalls("applovin", "preload_interstitial"), 1);
  EXPECT_EQ(trace.CountCalls("applovin", "load_rewarded"), 1);
}

TEST_F(AdaptersTest, KorvoReadyNotifications) {
  struct Case {
    std::string id;
    std::string line;
    bool bannerLoaded;
  };
  for (bool debug : {true, false}) {
    for (const Case& c : std::vector<Case>{{"rewardedVideo", "Korvo rewarded video is ready", false},
                                           {"Banner", "Korvo Banner Ad is ready", true},
                                           {"video", "Korvo video Ad is ready", false},
                                           {"banner", "", false},
                                           {"Level1", "", false}}) {
      SCOPED_TRACE(c.id + (debug ? " logged" : " quiet"));
      // Each pass needs a fresh manager: a banner flag left true by the "Banner" case would spoil
      // the cases after it.
      ResetProcessState();
      Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/ads");
      // The placement is set to "banner" on purpose. The listener answers to the fixed id
      // "Banner", so the configured name gives neither a line nor a flag.
      AdsManager& m = Manager({{"debugLogEnable", debug}, {"Korvo_Android_Banner_PlacementId", "banner"}});
      LogCapture log;
      m.korvoAds.korvoAdEventListener->OnKorvoAdsReady(c.id);
      EXPECT_EQ(AdLines(log), debug && !c.line.empty() ? std::vector<std::string>{c.line} : std::vector<std::string>{});
      EXPECT_EQ(m.korvoAds.KorvoBannerLoaded, c.bannerLoaded) << "the fixed id, not the setting, and whatever the log";
    }
  }
}

TEST_F(AdaptersTest, KorvoResultsAreLoggedAndEachInitialisesKorvoAgain) {
  struct Case {
    korvo::ShowResult result;
    LogLevel level;
    std::string line;
    bool bannerLoadedAfter;
  };
  const std::vector<Case> cases = {
      {korvo::ShowResult::Failed, LogLevel::Warning, "The ad did not finish due to an error.", false},
      {korvo::ShowResult::Skipped, LogLevel::Info, "Skipped korvo ad : video with result : Skipped", true},
      {korvo::ShowResult::Finished, LogLevel::Info, "Finished korvo ad : video with result : Finished", true},
  };
  AdsManager& m = Manager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Set before every case, so a false afterwards can come only from this result. A failure
    // clears the flag; skipped and finished leave it alone.
    m.korvoAds.KorvoBannerLoaded = true;
    trace.Clear();
    LogCapture log;
    m.korvoAds.korvoAdEventListener->OnKorvoAdsDidFinish("video", c.result);
    // The result's line is the second one logged, hence at least two. The unfiltered lines are
    // used because the level is checked as well as the text.
    ASSERT_GE(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[1].text, c.line);
    EXPECT_EQ(log.Lines()[1].level, c.level);
    EXPECT_EQ(m.korvoAds.KorvoBannerLoaded, c.bannerLoadedAfter);
    EXPECT_EQ(trace.CountCalls("korvo", "initialize"), 1);
  }
  LogCapture log;
  m.korvoAds.korvoAdEventListener->OnKorvoAdsDidError("no fill");
  m.korvoAds.korvoAdEventListener->OnKorvoAdsDidStart("rewardedVideo");
  EXPECT_EQ(AdLines(log), (std::vector<std::string>{"OnKorvoAdsDidError : no fill", "OnKorvoAdsDidStart : rewardedVideo"}));
}

TEST_F(AdaptersTest, AFailedKorvoAdClearsTheBannerFlagAlsoWithoutDebugLog) {
  AdsManager& m = Manager({{"debugLogEnable", false}});
  m.korvoAds.KorvoBannerLoaded = true;
  LogCapture log;
  m.korvoAds.korvoAdEventListener->OnKorvoAdsDidFinish("video", korvo::ShowResult::Failed);
  EXPECT_FALSE(m.korvoAds.KorvoBannerLoaded);
  EXPECT_TRUE(AdLines(log).empty());
}

// A Korvo ad shown and closed by the player: the real notifications reach the listener and Korvo is
// initialised again.
TEST_F(AdaptersTest, AKorvoAdWatchedToItsEndThroughTheNetwork) {
  AdsManager& m = Manager();
  // Gives Korvo time to load, as Show is meant to find the ad ready.
  Seconds(1.5f);
  ASSERT_TRUE(korvo::IsReady("video"));
  LogCapture log;
  // Cleared after loading, so the one initialise call counted below is the one that follows the
  // closed ad, not the one from start-up.
  trace.Clear();
  korvo::Show("video");
  // Waits just past the close delay before the ad is closed.
  Seconds(AdStandIn::kCloseDelay + 0.1f);
  FindComponent<AdStandIn>()->Close();
  Frames(2);
  EXPECT_TRUE(log.Contains("OnKorvoAdsDidStart : video"));
  EXPECT_TRUE(log.Contains("Finished korvo ad : video with result : Finished"));
  EXPECT_EQ(trace.CountCalls("korvo", "initialize"), 1);
  EXPECT_TRUE(m.korvoAds.KorvoBannerLoaded);
}

TEST_F(AdaptersTest, AdmobHandlerLines) {
  AdsManager& m = Manager();
  AdmobEvent& a = *AdmobEvent::instance;
  LogCapture log;
  a.HandleInterstitialFailedToLoad("No fill");
  a.HandleRewardedAdFailedToShow("Expired");
  a.HandleUserEarnedReward({"coins", 10});
  // A whole amount is written as 10 and a fractional one as 2.5, with no padding zeros.
  a.HandleUserEarnedReward({"gems", 2.5});
  a.HandleOnAdLeavingApplication();
  EXPECT_EQ(AdLines(log), (std::vector<std::string>{"HandleFailedToReceiveAd event received with message: No fill",
                                                     "HandleRewardedAdFailedToShow event received with message: Expired",
                                                     "HandleRewardedAdRewarded event received for 10 coins",
                                                     "HandleRewardedAdRewarded event received for 2.5 gems",
                                                     "HandleAdLeavingApplication event received"}));
  EXPECT_FALSE(m.admobAds.AdmobBannerLoaded);
}

// A failed AdMob banner clears its flag and starts the Korvo banner routine on the adapter's object,
// also when Korvo is no banner source; with Korvo off the routine ends at once.
TEST_F(AdaptersTest, AnAdmobBannerFailureFallsBackToKorvo) {
  for (bool korvoOn : {true, false}) {
    SCOPED_TRACE(korvoOn);
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/ads");
    // Set before the manager starts, so its first banner request already meets the refusal. The
    // answer takes 0.5 s, which the wait of 0.6 s below covers.
    AdFill::Set(AdNetwork::Admob, AdFormat::Banner, {false, 0.5, "No fill"});
    AdsManager& m = Manager({{"EnableFaceBook_Banner", false}, {"EnableKorvo_Banner", false},
                             {"Enable_KorvoAdNetwork", korvoOn}, {"debugLogEnable", true}});
    LogCapture log;
    // Raised by hand so that the false below proves that the failure handler cleared it.
    m.admobAds.AdmobBannerLoaded = true;
    m.RequestBanner_Admob();
    Seconds(0.6f);
    EXPECT_FALSE(m.admobAds.AdmobBannerLoaded);
    EXPECT_TRUE(log.Contains("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_EQ(log.Contains("Show_Korvo_BannerWhenReady At Adsmanager"), korvoOn);
    // The fallback routine needs more time before it shows the banner. With Korvo off the same
    // wait proves that no late call is made.
    Seconds(1.5f);
    EXPECT_EQ(trace.CountCalls("korvo", "set_banner_position"), korvoOn ? 1 : 0);
    EXPECT_EQ(trace.CountCalls("korvo", "show_banner"), korvoOn ? 1 : 0) << "no other banner holds it back";
  }
}

TEST_F(AdaptersTest, AdmobEventsAfterTheAdapterIsGoneAreDropped) {
  AdsManager& m = Manager();
  m.RequestInterstitial_Admob();
  // The request is still open when its adapter is destroyed. The frame after this completes the
  // destruction, and the answer arrives during the wait of 1.1 s, when there is no adapter left to
  // take it.
  engine().Destroy(*Find("/Adsmanager/AdmobEvent"));
  Frames(1);
  LogCapture log;
  Seconds(1.1f);
  EXPECT_TRUE(log.Contains("AdMob event dropped: its adapter is gone"));
  // The instance pointer reads as null once its object is gone, so code that uses it after that
  // must check it first.
  EXPECT_EQ(AdmobEvent::instance.Get(), nullptr);
}

}  // namespace
}  // namespace mm
