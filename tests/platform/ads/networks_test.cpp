/*
 * Drives the simulated ad networks through their public calls and checks what they report back.
 * Fill rules set the outcome and delay of a load, stepping frames lets the answers arrive, and
 * handlers or listeners record them. Shown ads appear as AdStandIn components, which the tests
 * close by hand after the close delay. The calls made are checked through the recorded trace.
 */
#include <gtest/gtest.h>

#include "platform/ads/admob.h"
#include "platform/ads/applovin.h"
#include "platform/ads/audience_network.h"
#include "platform/ads/chartboost.h"
#include "platform/ads/korvo.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/type_registry.h"
#include "tests/platform/ads/ad_trace.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

class NetworksTest : public testing::EngineTest {
 protected:
  // Built with the fixture, so it is already recording when a test body makes its first call.
  testing::AdTrace trace;
};

TEST_F(NetworksTest, AnAdmobLoadFillsOrFailsAfterItsDelay) {
  struct Case {
    bool fill;
    std::string loaded, failed;
  };
  for (const Case& c : {Case{true, "loaded", ""}, Case{false, "", "Network error"}}) {
    SCOPED_TRACE(c.fill);
    ResetProcessState();
    // With a delay of 1.5 s, nothing may have arrived after 1.4 s, and the answer must be there
    // after 1.6 s.
    AdFill::Set(AdNetwork::Admob, AdFormat::Interstitial, {c.fill, 1.5, "Network error"});
    admob::InterstitialAd ad("unit-1");
    std::string loaded, failed;
    ad.OnAdLoaded += [&] { loaded = "loaded"; };
    ad.OnAdFailedToLoad += [&](const std::string& message) { failed = message; };
    ad.LoadAd(admob::AdRequest{}.AddExtra("npa", "1"));
    Seconds(1.4f);
    // Joining the strings checks in one go that neither handler has run yet.
    EXPECT_EQ(loaded + failed, "");
    EXPECT_FALSE(ad.IsLoaded());
    Seconds(0.2f);
    EXPECT_EQ(loaded, c.loaded);
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(ad.IsLoaded(), c.fill);
  }
  auto loads = trace.Calls("admob", {{"call", "load"}, {"unit", "unit-1"}});
  ASSERT_FALSE(loads.empty());
  // The recorder keeps its entries across the resets in the loop, so the last load belongs to the
  // failing case.
  EXPECT_EQ(loads.back()["request"]["extras"]["npa"], "1");
}

// An event of an ad object that its owner released, or destroyed, never reaches its handlers.
TEST_F(NetworksTest, EventsOfAReleasedOrDestroyedAdAreDroppedWithALogLine) {
  LogCapture log;
  int loaded = 0;
  auto released = std::make_unique<admob::BannerView>("old", admob::AdSize::SmartBanner, admob::AdPosition::Top);
  released->OnAdLoaded += [&] { ++loaded; };
  released->LoadAd({});
  // The load is still under way when its owner lets go. The interstitial below stays in scope and
  // is ended by Destroy instead, and both ways must lead to a dropped event.
  released.reset();
  admob::InterstitialAd destroyed("destroyed");
  destroyed.OnAdLoaded += [&] { ++loaded; };
  destroyed.LoadAd({});
  destroyed.Destroy();
  Seconds(1.5f);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(log.Count("dropped: its ad object is gone"), 2);
  EXPECT_EQ(trace.Callbacks("admob", {{"dropped", true}}).size(), 2u);
}

// Writes each notification as a line of text in arrival order. The test must hold the shared
// pointer itself, since registering a listener does not keep it alive.
class Listener : public korvo::Listener {
 public:
  std::vector<std::string> heard;
  void OnKorvoAdsReady(const std::string& id) override { heard.push_back("ready " + id); }
  void OnKorvoAdsDidError(const std::string& message) override { heard.push_back("error " + message); }
  void OnKorvoAdsDidStart(const std::string& id) override { heard.push_back("start " + id); }
  void OnKorvoAdsDidFinish(const std::string& id, korvo::ShowResult r) override {
    heard.push_back("finish " + id + " " + korvo::ShowResultName(r));
  }
};

// Scripts check where a banner went by its trace lines.
TEST_F(NetworksTest, BannerLinesCarryThePositionInTheNetworksWords) {
  admob::BannerView admobBanner("admob-banner", admob::AdSize::SmartBanner, admob::AdPosition::BottomLeft);
  admobBanner.LoadAd({});
  fan::AdView fanBanner("fan-banner", fan::AdSize::BannerHeight50);
  fanBanner.LoadAd();
  // Has to come before Initialize, which loads the Banner placement: the load line is expected to
  // carry this position already.
  korvo::SetBannerPosition(korvo::BannerPosition::BottomCenter);
  korvo::Initialize("game", false);
  Seconds(1.5f);
  fanBanner.Show(fan::AdPosition::Bottom);
  korvo::ShowBanner("Banner");
  admobBanner.Hide();
  korvo::HideBanner();

  struct Case {
    const char* network;
    nlohmann::json match;
    const char* position;
  } cases[] = {
      {"admob", {{"call", "load"}, {"format", "banner"}}, "BottomLeft"},
      {"admob", {{"call", "show"}, {"format", "banner"}}, "BottomLeft"},
      {"admob", {{"call", "hide"}, {"format", "banner"}}, "BottomLeft"},
      {"facebook", {{"call", "show"}, {"format", "banner"}}, "Bottom"},
      {"korvo", {{"call", "set_banner_position"}}, "BottomCenter"},
      {"korvo", {{"call", "load"}, {"format", "banner"}}, "BottomCenter"},
      {"korvo", {{"call", "show_banner"}}, "BottomCenter"},
      {"korvo", {{"call", "show"}, {"format", "banner"}}, "BottomCenter"},
      {"korvo", {{"call", "hide_banner"}}, "BottomCenter"},
  };
  for (const auto& c : cases) {
    auto lines = trace.Calls(c.network, c.match);
    // Exactly one line must match, which also guards the index below. A single ShowBanner call
    // appears in two cases, as show_banner and as the show of a banner ad.
    ASSERT_EQ(lines.size(), 1u) << c.network << " " << c.match;
    EXPECT_EQ(lines[0].value("position", ""), c.position) << c.network << " " << c.match;
  }
}

TEST_F(NetworksTest, KorvoPreparesItsPlacementsAndReportsEachOne) {
  auto listener = std::make_shared<Listener>();
  korvo::AddListener(listener);
  AdFill::Set(AdNetwork::Korvo, AdFormat::Rewarded, {false, 1, "No fill"});
  korvo::Initialize("game", true);
  // Initialize reports nothing while it runs. The answers come in later frames, once the delay has
  // passed.
  EXPECT_TRUE(listener->heard.empty());
  Seconds(1.1f);
  // The answers keep the order of the placements, and a failure does not hold back the next one.
  // The error text joins the placement id with the message of the fill rule.
  std::vector<std::string> expected = {"ready video", "error placement rewardedVideo: No fill", "ready Banner"};
  EXPECT_EQ(listener->heard, expected);
  EXPECT_TRUE(korvo::IsReady("video"));
  EXPECT_FALSE(korvo::IsReady("rewardedVideo"));
  EXPECT_EQ(trace.Calls("korvo", {{"call", "initialize"}, {"test_mode", true}}).size(), 1u);
}

TEST_F(NetworksTest, KorvoShowResults) {
  auto listener = std::make_shared<Listener>();
  korvo::AddListener(listener);
  korvo::Initialize("game", false);
  Seconds(1.1f);
  // Drops the three ready reports, so the list below starts with the first show.
  listener->heard.clear();

  korvo::Show("rewardedVideo");  // closed before the reward: skipped
  Frames(1);
  // Stops the test here if no ad is on screen, because the pointer found below is used without a
  // check.
  ASSERT_TRUE(AdStandIn::Covering());
  Seconds(AdStandIn::kCloseDelay);
  FindComponent<AdStandIn>()->Close();
  Frames(2);
  korvo::Show("video");  // an interstitial video finishes when closed
  Frames(1);
  Seconds(AdStandIn::kCloseDelay);
  FindComponent<AdStandIn>()->Close();
  Frames(2);
  // The first show used up the loaded ad. This one ends in Failed with no start before it, so
  // listeners cannot count on the two coming in pairs.
  korvo::Show("rewardedVideo");  // no longer ready
  Frames(1);
  std::vector<std::string> expected = {"start rewardedVideo", "finish rewardedVideo Skipped", "start video",
                                       "finish video Finished", "finish rewardedVideo Failed"};
  EXPECT_EQ(listener->heard, expected);
}

TEST_F(NetworksTest, AGoneKorvoListenerIsSkippedWithALogLine) {
  LogCapture log;
  auto kept = std::make_shared<Listener>();
  auto gone = std::make_shared<Listener>();
  korvo::AddListener(gone);
  // Added after the listener that goes away, so its reports also prove that a gone listener does
  // not end the round. Three placements give three reports here and three log lines for the other.
  korvo::AddListener(kept);
  gone.reset();
  korvo::Initialize("game", false);
  Seconds(1.1f);
  EXPECT_EQ(kept->heard.size(), 3u);
  EXPECT_EQ(log.Count("Korvo notification dropped: its listener is gone"), 3);
}

struct Receiver : Component {
  // Static, so a test can read the texts without holding the component. They carry over from test
  // to test, and each one using them clears them first.
  static inline std::vector<std::string> texts;
  void Receive(std::string text) { texts.push_back(std::move(text)); }
};
// Events reach the object by this registered name. The method's own name plays no part in the
// lookup.
MM_REGISTER(Receiver) { type.Op("onAppLovinEventReceived", &Receiver::Receive); }

TEST_F(NetworksTest, AppLovinSendsItsEventTextsToTheNamedObject) {
  Receiver::texts.clear();
  engine().CreateObject("Events").AddComponent<Receiver>();
  applovin::SetUnityAdListener("Events");
  // Makes the rewarded load fail while the interstitial fills, so one run covers both kinds of
  // answer.
  AdFill::Set(AdNetwork::AppLovin, AdFormat::Rewarded, {false, 1, "No fill"});
  applovin::PreloadInterstitial();
  applovin::LoadRewardedInterstitial();
  Seconds(1.1f);
  EXPECT_TRUE(applovin::HasPreloadedInterstitial());
  EXPECT_FALSE(applovin::IsIncentInterstitialReady());
  applovin::ShowInterstitial();
  Frames(1);
  Seconds(AdStandIn::kCloseDelay);
  FindComponent<AdStandIn>()->Close();
  Frames(2);
  std::vector<std::string> expected = {"LOADEDINTER", "LOADREWARDEDFAILED", "DISPLAYEDINTER", "HIDDENINTER"};
  EXPECT_EQ(Receiver::texts, expected);
}

// The network holds a shown ad until its close is delivered, also when another one is shown meanwhile.
TEST_F(NetworksTest, TwoAppLovinInterstitialsShownBeforeEitherClosesBothReportTheirClose) {
  Receiver::texts.clear();
  engine().CreateObject("Events").AddComponent<Receiver>();
  applovin::SetUnityAdListener("Events");
  for (int i = 0; i < 2; ++i) {
    applovin::PreloadInterstitial();
    Seconds(1.1f);
    // In the second round the first ad is still open, so two are on screen when the loop ends.
    // Each must later give its own HIDDENINTER.
    applovin::ShowInterstitial();
  }
  Seconds(AdStandIn::kCloseDelay + 0.1f);
  for (AdStandIn* ad : FindComponents<AdStandIn>()) ad->Close();
  Frames(2);
  std::vector<std::string> expected = {"LOADEDINTER", "DISPLAYEDINTER", "LOADEDINTER", "DISPLAYEDINTER", "HIDDENINTER",
                                       "HIDDENINTER"};
  EXPECT_EQ(Receiver::texts, expected);
}

TEST_F(NetworksTest, AppLovinEventsWithoutTheirReceiverAreDroppedWithALogLine) {
  LogCapture log;
  // A name with no object behind it is accepted here. The loss is logged when the load's answer
  // has nowhere to go.
  applovin::SetUnityAdListener("ApplovinCustomEvents");
  applovin::PreloadInterstitial();
  Seconds(1.1f);
  EXPECT_TRUE(log.Contains("AppLovin event \"LOADEDINTER\" dropped: no receiver named \"ApplovinCustomEvents\""));
}

TEST_F(NetworksTest, ChartboostCachesPerLocationAndRecachesWhenShownWithAutoCaching) {
  chartboost::SetAutoCacheAds(true);
  chartboost::CacheInterstitial(chartboost::kDefaultLocation);
  chartboost::CacheInterstitial(chartboost::kDefaultLocation);  // already loading: no second load
  EXPECT_FALSE(chartboost::HasInterstitial(chartboost::kDefaultLocation));
  Seconds(1.1f);
  EXPECT_TRUE(chartboost::HasInterstitial(chartboost::kDefaultLocation));
  // An ad held for one location does not count for another.
  EXPECT_FALSE(chartboost::HasInterstitial("Level Complete"));
  chartboost::ShowInterstitial(chartboost::kDefaultLocation);
  // Showing uses up the held ad at once. Auto caching then starts a new load with no further cache
  // call, which makes two loads in all: one for the two cache calls and one after the show.
  EXPECT_FALSE(chartboost::HasInterstitial(chartboost::kDefaultLocation));
  Seconds(1.1f);
  EXPECT_TRUE(chartboost::HasInterstitial(chartboost::kDefaultLocation));
  EXPECT_EQ(trace.Calls("chartboost", {{"call", "load"}}).size(), 2u);
}

TEST_F(NetworksTest, TheChartboostSignatureStaysOutOfTheTrace) {
  chartboost::Start("app", "s3cr3t-signature");
  // Searches the full text of each recorded entry, so the signature is found under whatever field
  // it might appear. What the trace may tell is that one was set.
  for (const auto& e : trace.All()) EXPECT_EQ(e.dump().find("s3cr3t"), std::string::npos) << e.dump();
  EXPECT_EQ(trace.Calls("chartboost", {{"call", "start"}, {"signature_set", true}}).size(), 1u);
}

}  // namespace
}  // namespace mm
