/*
 * Checks which network's banner is loaded, shown, hidden or disposed, and in what order, for given
 * fills and switches. By default Audience Network comes first; its failure passes control to
 * AdMob, and AdMob's failure starts a routine that waits for Korvo. The three loaded flags link
 * these parts: the routine gives way to the other networks' flags, and HideBanner clears them all.
 * Most tests start through StartWithFill, which clears the trace after the start, so that they
 * compare only the calls their own steps cause.
 */
#include <gtest/gtest.h>

#include "platform/ui/text.h"

#include "tests/game/ads/ad_calls.h"

namespace mm {
namespace {

using namespace testing;
using Calls = std::vector<std::string>;

// CallTexts keeps just the calls listed here, so interstitial or native loads made meanwhile
// cannot upset the exact comparisons. A banner call missing from the set would go unnoticed.
const std::set<std::string> kBannerCalls = {
    "facebook load banner", "facebook show banner",     "facebook dispose banner", "admob load banner",
    "admob show banner",    "admob hide banner",        "admob dispose banner",    "korvo set_banner_position",
    "korvo show_banner",    "korvo hide_banner",
};

class BannersTest : public AdsTest {
 protected:
  // Banner fills per network (answers after 0.1 s); Korvo's placement becomes ready on its own after
  // the start, and its adapter then sets KorvoBannerLoaded.
  AdsManager& StartWithFill(bool facebook, bool admob, bool korvo, json fields = json::object()) {
    // The reset lets a single test call this once per case.
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/ads");
    // The two fixed values are AppLovin and Chartboost, which have no banner calls in this set.
    SetFill(AdFormat::Banner, admob, true, facebook, true, korvo);
    AdsManager& m = Start(std::move(fields));
    // No decision is stored, so the manager starts no banner by itself; the half second just lets
    // the first answers arrive, Korvo's ready report among them.
    Seconds(0.5f);
    trace.Clear();
    return m;
  }
  Calls BannerCalls() const { return CallTexts(trace, kBannerCalls); }
};

TEST_F(BannersTest, FirstSourceAndFallbacks) {
  struct Case {
    const char* name;
    bool facebook, admob, korvo;
    // An empty {} makes this a null json, which AdsManagerObject skips, leaving its default
    // fields.
    json switches;
    Calls expected;
  };
  // In the third row, for example, Audience Network fails, AdMob is requested and shown at once,
  // its failure starts the routine, and Korvo is positioned and then shown. With Korvo never ready
  // the list stops after AdMob's show, since the position is set only once the placement is ready.
  const std::vector<Case> cases = {
      {"FB loads and shows", true, true, true, {}, {"facebook load banner", "facebook show banner"}},
      // The second show is the network's own, when the view has loaded.
      {"FB fails: AdMob is requested and shown at once", false, true, true, {},
       {"facebook load banner", "admob load banner", "admob show banner", "admob show banner"}},
      {"FB and AdMob fail: the Korvo routine", false, false, true, {},
       {"facebook load banner", "admob load banner", "admob show banner", "korvo set_banner_position",
        "korvo show_banner"}},
      {"FB and AdMob fail, Korvo never ready: the routine keeps waiting", false, false, false, {},
       {"facebook load banner", "admob load banner", "admob show banner"}},
      {"FB fails, AdMob no source: the Korvo routine", false, true, true, {{"EnableAdmob_Banner", false}},
       {"facebook load banner", "korvo set_banner_position", "korvo show_banner"}},
      {"FB fails, neither AdMob nor Korvo a source: nothing more", false, true, true,
       {{"EnableAdmob_Banner", false}, {"EnableKorvo_Banner", false}}, {"facebook load banner"}},
      {"AdMob fails: the Korvo routine although Korvo is no source", true, false, true,
       {{"EnableFaceBook_Banner", false}, {"EnableKorvo_Banner", false}},
       {"admob load banner", "admob show banner", "korvo set_banner_position", "korvo show_banner"}},
      {"FB the source but its network off: no banner at all", true, true, true, {{"Enable_FaceBookAdNetwork", false}}, {}},
      {"Korvo the only source", true, true, true, {{"EnableFaceBook_Banner", false}, {"EnableAdmob_Banner", false}},
       {"korvo set_banner_position", "korvo show_banner"}},
  };
  for (const Case& c : cases) {
    AdsManager& m = StartWithFill(c.facebook, c.admob, c.korvo, c.switches);
    m.InitializeBanner();
    Seconds(2);
    EXPECT_EQ(BannerCalls(), c.expected) << c.name;
  }
}

// Korvo's own flag is set by its ready report before the routine sees the placement ready, so only
// the other networks' banners keep it back.
TEST_F(BannersTest, KorvoRoutinePollsEveryHalfSecondAndGivesWayOnlyToAnotherNetworksBanner) {
  struct Case {
    const char* name;
    bool facebook, admob;
    Calls expected;
  };
  for (const Case& c : {Case{"no other banner", false, false, {"korvo set_banner_position", "korvo show_banner"}},
                        Case{"an FB banner", true, false, {"korvo set_banner_position"}},
                        Case{"an AdMob banner", false, true, {"korvo set_banner_position"}}}) {
    SCOPED_TRACE(c.name);
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/ads");
    // Korvo becomes ready at 1.2 s, between the polls at 1.0 s and 1.5 s, so the time of the first
    // Korvo call reveals the polling interval.
    AdFill::Set(AdNetwork::Korvo, AdFormat::Banner, {true, 1.2, ""});
    trace.Clear();
    AdsManager& m = Start();
    // The flags are set by hand, with no banner behind them, because they are what the routine
    // consults before it shows.
    m.fbAds.FaceBookBannerLoaded = c.facebook;
    m.admobAds.AdmobBannerLoaded = c.admob;
    m.StartRoutine(m.Show_Korvo_BannerWhenReady());
    Seconds(1.4f);
    EXPECT_TRUE(m.korvoAds.KorvoBannerLoaded) << "ready at 1.2 s";
    EXPECT_EQ(BannerCalls(), Calls{}) << "the routine has not asked since 1.0 s";
    // This reaches 1.6 s, past the poll at 1.5 s. The position is set in all three cases, and
    // another network's flag holds back only the show.
    Seconds(0.2f);
    EXPECT_EQ(BannerCalls(), c.expected);
  }
}

TEST_F(BannersTest, AKorvoOnlyBannerIsShownOnScreenAfterTheConsent) {
  // Start stores consent here, so the manager begins the banner itself, and the test looks at the
  // strip on screen instead of the recorded calls.
  SetFill(AdFormat::Banner, true, true, true, true, true);
  Start({{"EnableFaceBook_Banner", false}, {"EnableAdmob_Banner", false}}, 1);
  Seconds(2);
  Object* label = Find("/AdBanner/Strip/Network");
  ASSERT_NE(label, nullptr) << "no banner strip";
  EXPECT_EQ(label->GetComponent<Text>()->text, "Korvo banner (test ad)");
}

TEST_F(BannersTest, ShowBannerHidesALoadedKorvoBannerAtOnceAndShowsTheSourceAfterTheDelay) {
  AdsManager& m = StartWithFill(true, true, true);
  // The ready report alone has set this flag; no Korvo banner has been shown yet, and ShowBanner
  // hides it all the same.
  ASSERT_TRUE(m.korvoAds.KorvoBannerLoaded);
  m.ShowBanner(0.5f);
  EXPECT_EQ(BannerCalls(), Calls{"korvo hide_banner"});
  Seconds(0.45f);
  EXPECT_EQ(BannerCalls(), Calls{"korvo hide_banner"});
  Seconds(0.1f);
  // The delay of 0.5 s has just run out at 0.55 s. The load's answer takes another 0.1 s, so no
  // show is recorded yet.
  EXPECT_EQ(BannerCalls(), (Calls{"korvo hide_banner", "facebook load banner"}));
}

TEST_F(BannersTest, AdmobAsFirstSourceShowsOnlyAViewMadeEarlier) {
  AdsManager& m = StartWithFill(true, true, true, {{"EnableFaceBook_Banner", false}});
  m.ShowBanner(0);
  Frames(2);
  EXPECT_EQ(BannerCalls(), Calls{"korvo hide_banner"}) << "no view yet: nothing requested";
  // Creates the view that ShowBanner needs. The clear that follows removes this request's own
  // calls from the comparison.
  m.RequestBanner_Admob();
  trace.Clear();
  m.ShowBanner(0);
  Frames(2);
  EXPECT_EQ(BannerCalls(), (Calls{"korvo hide_banner", "admob show banner"}));
}

TEST_F(BannersTest, HideBannerHidesEachSourceAndClearsTheThreeFlags) {
  AdsManager& m = StartWithFill(true, true, true);
  m.InitializeBanner();
  // Audience Network fills here, so the fallback would not reach AdMob; its banner is requested
  // directly to get all three flags set.
  m.RequestBanner_Admob();
  Seconds(0.5f);
  ASSERT_TRUE(m.fbAds.FaceBookBannerLoaded && m.admobAds.AdmobBannerLoaded && m.korvoAds.KorvoBannerLoaded);
  trace.Clear();
  m.HideBanner();
  EXPECT_EQ(BannerCalls(), (Calls{"admob hide banner", "facebook dispose banner", "korvo hide_banner"}));
  EXPECT_FALSE(m.fbAds.FaceBookBannerLoaded || m.admobAds.AdmobBannerLoaded || m.korvoAds.KorvoBannerLoaded);
  EXPECT_EQ(FacebookAds::adView_FBbanner, nullptr);
  // Keeping the view lets a later ShowBanner show it again without a new request.
  ASSERT_NE(AdmobAds::admob_BannerView, nullptr) << "the AdMob view is only hidden";
}

TEST_F(BannersTest, LoadBannerFbDisposesTheOldViewEvenWithItsNetworkOff) {
  AdsManager& m = StartWithFill(true, true, true);
  m.LoadBanner_FB();
  Seconds(0.5f);
  m.fbAds.Enable_FaceBookAdNetwork = false;
  trace.Clear();
  // The old view is disposed before the switch is looked at, so the switched-off network ends with
  // no view and no new load.
  m.LoadBanner_FB();
  EXPECT_EQ(BannerCalls(), Calls{"facebook dispose banner"});
  EXPECT_EQ(FacebookAds::adView_FBbanner, nullptr);
}

TEST_F(BannersTest, NativePanelShowsOnlyWithAReceivedAdAndAdmobOn) {
  struct Case {
    bool show, admob, received, active;
  };
  // Each of the last three rows turns off one of the three conditions, so each is shown to be
  // needed.
  for (const Case& c : {Case{true, true, true, true}, Case{true, false, true, false}, Case{true, true, false, false},
                        Case{false, true, true, false}}) {
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/ads");
    AdFill::Set(AdNetwork::Admob, AdFormat::Native, {c.received, 0.1, "No fill"});
    LoadScene({{"objects", {AdsManagerObject({{"adNativePanel", "/Native"}}), {{"name", "Native"}, {"active", false}}}}},
              "Splash");
    AdsManager& m = *AdsManager::Instance.Get();
    Seconds(0.5f);
    // Switched off only after the native ad has been answered, so the second row tests the switch
    // at the time of showing and not a missing ad.
    m.admobAds.Enable_AdmobAdNetwork = c.admob;
    m.ShowNativeAd_Admob(c.show);
    // Find returns null for an inactive object, so a non-null result means that the panel was
    // activated.
    EXPECT_EQ(Find("/Native") != nullptr, c.active) << c.show << c.admob << c.received;
  }
}

}  // namespace
}  // namespace mm
