#include <gtest/gtest.h>

#include <functional>

#include "platform/ads/ad_stand_in.h"
#include "platform/services/run_mode.h"
#include "tests/game/ads/ad_calls.h"

namespace mm {
namespace {

using namespace testing;
using Calls = std::vector<std::string>;

// True means that a load of this network brings an ad. The cases fill the struct by position, so
// {false, true, true, true, true} is AdMob empty and the others ready.
struct Fill {
  bool admob, applovin, facebook, chartboost, korvo;
};
constexpr Fill kAll{true, true, true, true, true};
constexpr Fill kNone{false, false, false, false, false};

struct Case {
  const char* name;
  std::function<void(AdsManager&)> show;
  Fill fill;
  // Applied after the first loads have answered, so a network is switched off while its ad is
  // ready. May be empty.
  std::function<void(AdsManager&)> switches;
  bool editor;
  Calls expected;
};

class InterstitialsTest : public AdsTest {
 protected:
  // Starts with every first load answered, then records only what `show` does.
  Calls Run(const Case& c) {
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/ads");
    // The run mode and the fills must stand before Start, which already makes the first loads.
    RunMode::SetEditor(c.editor);
    SetFill(AdFormat::Interstitial, c.fill.admob, c.fill.applovin, c.fill.facebook, c.fill.chartboost, c.fill.korvo);
    AdsManager& m = Start();
    // Loads answer after 0.1 s, so by now each network is either ready or known to be empty.
    Seconds(0.5f);
    if (c.switches) c.switches(m);
    // Drops the loads made by the start, which would otherwise stand before the calls of the show.
    trace.Clear();
    c.show(m);
    return CallTexts(trace, kInterstitialCalls);
  }
};

// These wrappers give the tables one name for the entry of each chain.
void Admob(AdsManager& m) { m.ShowInterstitial_Admob(); }
void AppLovin(AdsManager& m) { m.ShowAppLovin(); }
void Chartboost(AdsManager& m) { m.ShowChartBoost(); }
void Korvo(AdsManager& m) { m.ShowKorvoAd(); }
void Facebook(AdsManager& m) { m.ShowInterstitial_FB(); }

// The rows show two chains: AdMob, AppLovin, Audience Network, and Chartboost, Korvo, Audience
// Network. In the first, an empty network makes its own load after the rest of the chain has run,
// so with nothing ready the loads come from the last network back to AdMob. Chartboost instead
// caches before it passes the show on.
TEST_F(InterstitialsTest, ChainsShowTheFirstReadyNetworkAndLeaveTheirLoadsBehindInOrder) {
  const std::vector<Case> cases = {
      {"AdMob ready: shown, then a new request at once", Admob, kAll, {}, false,
       {"admob show interstitial", "admob load interstitial"}},
      {"AdMob and AppLovin empty, FB ready: FB, then AppLovin preloads, then AdMob requests", Admob,
       {false, false, true, true, true}, {}, false,
       {"facebook show interstitial", "applovin preload_interstitial", "admob load interstitial"}},
      {"AdMob empty, AppLovin ready", Admob, {false, true, true, true, true}, {}, false,
       {"applovin show_interstitial", "admob load interstitial"}},
      {"AdMob off: nothing shown or requested though the others are ready", Admob, kAll,
       [](AdsManager& m) { m.admobAds.Enable_AdmobAdNetwork = false; }, false, {}},
      {"AppLovin off: the chain ends after AdMob, whose request still happens", Admob, {false, true, true, true, true},
       [](AdsManager& m) { m.applovinAds.Enable_ApplovinAdNetwork = false; }, false, {"admob load interstitial"}},
      {"editor: AppLovin ends the chain", Admob, {false, true, true, true, true}, {}, true, {"admob load interstitial"}},
      {"nothing ready along AdMob's chain: FB loads, AppLovin preloads", Admob, kNone, {}, false,
       {"facebook load interstitial", "applovin preload_interstitial", "admob load interstitial"}},
      {"AppLovin ready", AppLovin, kAll, {}, false, {"applovin show_interstitial"}},
      // The cache after the show is the network's own: automatic caching is on from the start.
      {"Chartboost ready", Chartboost, kAll, {}, false, {"chartboost show_interstitial", "chartboost cache_interstitial"}},
      {"Chartboost empty: it caches before Korvo shows", Chartboost, {true, true, true, false, true}, {}, false,
       {"chartboost cache_interstitial", "korvo show"}},
      {"Chartboost empty, Korvo not ready, FB not loaded: nothing shown, a cache and an FB load", Chartboost,
       {true, true, false, false, false}, {}, false, {"chartboost cache_interstitial", "facebook load interstitial"}},
      {"Korvo off ends the Chartboost chain", Chartboost, {true, true, true, false, true},
       [](AdsManager& m) { m.korvoAds.Enable_KorvoAdNetwork = false; }, false, {"chartboost cache_interstitial"}},
      {"Korvo not ready, FB ready", Korvo, {true, true, true, true, false}, {}, false, {"facebook show interstitial"}},
      {"FB off: nothing", Facebook, kAll, [](AdsManager& m) { m.fbAds.Enable_FaceBookAdNetwork = false; }, false, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c), c.expected) << c.name;
}

TEST_F(InterstitialsTest, PriorityNamesTheFirstNetworkAndAnythingElseDoesNothing) {
  struct Priority {
    int value;
    Calls expected;
  };
  const std::vector<Priority> priorities = {
      {0, {"admob show interstitial", "admob load interstitial"}}, {1, {"korvo show"}},
      {2, {"chartboost show_interstitial", "chartboost cache_interstitial"}},                       {3, {"facebook show interstitial"}},
      {4, {"applovin show_interstitial"}},                         {5, {}},
      {-1, {}},
  };
  for (const Priority& p : priorities) {
    // The cast carries 5 and -1, which name no network, into the manager; both must leave the
    // trace without an interstitial call.
    auto show = [&](AdsManager& m) { m.Show_Priority_InterStitialAd(static_cast<AdNetworkPriorities>(p.value)); };
    // Run reads neither the name nor the expected calls, so they stay empty here.
    EXPECT_EQ(Run({"", show, kAll, {}, false, {}}), p.expected) << p.value;
  }
}

TEST_F(InterstitialsTest, AShownFbInterstitialIsNotShownAgain) {
  EXPECT_EQ(Run({"", Facebook, kAll, {}, false, {}}), Calls{"facebook show interstitial"});
  AdsManager& m = *AdsManager::Instance.Get();
  // The flag falls with the show itself and not with the close, which has not happened yet.
  EXPECT_FALSE(m.fbAds.isLoaded_Interstitial_FB);
  trace.Clear();
  m.ShowInterstitial_FB();
  EXPECT_EQ(CallTexts(trace, kInterstitialCalls), Calls{"facebook load interstitial"}) << "a second show loads instead";
}

TEST_F(InterstitialsTest, TheCloseOfAnFbInterstitialDisposesItAndLoadsTheNext) {
  Run({"", Facebook, kAll, {}, false, {}});
  AdsManager& m = *AdsManager::Instance.Get();
  // The ad is closed once kCloseDelay has passed. Clearing the trace after this wait leaves just
  // what the close causes.
  Seconds(AdStandIn::kCloseDelay + 0.1f);
  trace.Clear();
  FindComponent<AdStandIn>()->Close();
  Frames(2);
  EXPECT_TRUE(m.fbAds.didClose);
  EXPECT_EQ(trace.CountCalls("facebook", "dispose"), 1);
  EXPECT_EQ(CallTexts(trace, kInterstitialCalls), Calls{"facebook load interstitial"});
  // The load started by the close answers after 0.1 s, so 0.2 s is enough.
  Seconds(0.2f);
  EXPECT_TRUE(m.fbAds.isLoaded_Interstitial_FB) << "the next one is ready for the next show";
}

// A request made right after a show replaces the shown interstitial; the shown one still hears its own
// opening and close.
TEST_F(InterstitialsTest, AShownAdmobInterstitialHearsItsOpeningAndCloseAfterTheNextRequest) {
  SetFill(AdFormat::Interstitial, true, true, true, true, true);
  // The handlers' lines are the evidence in this test, and they are written only with
  // debugLogEnable.
  AdsManager& m = Start({{"debugLogEnable", true}});
  Seconds(0.5f);
  LogCapture log;
  m.ShowInterstitial_Admob();
  Seconds(AdStandIn::kCloseDelay + 0.1f);
  FindComponent<AdStandIn>()->Close();
  Frames(2);
  EXPECT_TRUE(log.Contains("HandleAdOpened event received"));
  EXPECT_TRUE(log.Contains("HandleAdClosed event received"));
  // A callback whose ad object is gone is logged as dropped, so neither the log nor the trace may
  // hold one for the shown ad.
  EXPECT_EQ(log.Count("dropped"), 0) << log.Lines().back().text;
  EXPECT_EQ(trace.Callbacks("admob", {{"event", "closed"}, {"dropped", true}}).size(), 0u);
}

// The second show finds nothing loaded and loads a new interstitial in place of the shown one, whose
// close must still arrive.
TEST_F(InterstitialsTest, AnFbInterstitialShownTwiceStillDeliversTheFirstClose) {
  Run({"", Facebook, kAll, {}, false, {}});
  AdsManager& m = *AdsManager::Instance.Get();
  // Set on the running manager, because Run starts it with the default settings.
  m.debugLogEnable = true;
  m.ShowInterstitial_FB();
  LogCapture log;
  Seconds(AdStandIn::kCloseDelay + 0.1f);
  FindComponent<AdStandIn>()->Close();
  Frames(2);
  EXPECT_TRUE(m.fbAds.didClose);
  EXPECT_TRUE(log.Contains("Interstitial ad did close."));
  // This line would mean that the new load had thrown away the ad still on screen.
  EXPECT_FALSE(log.Contains("Interstitial activity destroyed without being closed first."));
  Seconds(0.2f);
  EXPECT_TRUE(m.fbAds.isLoaded_Interstitial_FB) << "the close loads the next one";
}

}  // namespace
}  // namespace mm
