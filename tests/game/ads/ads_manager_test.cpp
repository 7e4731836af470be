/*
 * Runs a whole ad manager in a start scene and checks what it stores and logs, which scene is
 * active and which calls reach the ad networks. A test calls Start, which stores a consent value
 * if given and loads the scene, then moves time on with Seconds or Frames and reads the trace. The
 * consent decides the path: without an answer the dialog waits for SetGDPRActivation, with a
 * stored one the hand-over to "Next" follows by itself after a delay. Tests that loop over cases
 * reset the process in each round, and the asset root, the fills and the run mode have to be set
 * after that reset and before Start.
 */
#include "game/ads/ads_manager.h"

#include <gtest/gtest.h>

#include "platform/ads/ad_stand_in.h"
#include "platform/services/run_mode.h"
#include "tests/game/ads/ads_test.h"

namespace mm {
namespace {

using namespace testing;

class AdsManagerTest : public AdsTest {};

TEST_F(AdsManagerTest, AFirstLaunchAsksAndWaitsForTheAnswer) {
  Start();
  // The fallback 99 tells a stored -1 from a missing key: Start wrote nothing here, so the -1
  // comes from the manager itself and means that no answer was given yet.
  EXPECT_EQ(Prefs::GetInt(AdsManager::kGDPRPolicy, 99), -1);
  EXPECT_TRUE(DialogActive());
  // Ten seconds are far beyond the default hand-over delay of about 3 s, so a hand-over that
  // ignored the missing answer would show.
  Seconds(10);
  EXPECT_EQ(SceneName(), "Splash");
  EXPECT_TRUE(DialogActive());
  EXPECT_EQ(trace.CountCalls("admob", "initialize"), 1) << "the networks start before the answer";
  // The one load is the interstitial's, which does not wait for the consent; a count of 2 would
  // mean that the banner came too early.
  EXPECT_EQ(trace.CountCalls("facebook", "load"), 1) << "the consent's banner does not load yet";
}

// The answer stores the decision, tells three networks and hands over sceneLoadDelayTime later.
TEST_F(AdsManagerTest, TheAnswerIsStoredToldToTheNetworksAndLeadsToTheNextScene) {
  struct Case {
    bool agree;
    float delay;
    int stored;
    const char* gdpr;
    const char* ccpa;
    const char* text;
  };
  // The two delays differ so that the hand-over is seen to follow the setting and not a fixed
  // time.
  for (const Case& c : {Case{true, 3, 1, "gdpr_behavioral", "ccpa_opt_in_sale", "true"},
                        Case{false, 1.5f, 0, "gdpr_non_behavioral", "ccpa_opt_out_sale", "false"}}) {
    SCOPED_TRACE(c.agree);
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/ads");
    // The trace belongs to the fixture and outlives a round; uncleared, the second round would
    // also find the consent calls of the first.
    trace.Clear();
    AdsManager& m = Start({{"sceneLoadDelayTime", c.delay}});
    // The dialog stays open for a second before the answer, so the delay is measured from the
    // answer: with 1.5 s the scene is still "Splash" 2.4 s after the start.
    Seconds(1);
    m.SetGDPRActivation(c.agree);
    EXPECT_EQ(Prefs::GetInt(AdsManager::kGDPRPolicy), c.stored);
    EXPECT_FALSE(DialogActive());
    std::vector<std::string> consents;
    // The list keeps the order of the calls, so the comparison also demands the GDPR consent
    // before the CCPA one.
    for (const auto& call : trace.Calls("chartboost", {{"call", "add_data_use_consent"}})) consents.push_back(call["consent"]);
    EXPECT_EQ(consents, (std::vector<std::string>{c.gdpr, c.ccpa}));
    EXPECT_EQ(trace.Calls("applovin", {{"call", "set_has_user_consent"}, {"consent", c.text}}).size(), 1u);
    json meta = {{"call", "set_metadata"}, {"category", "gdpr"}, {"entries", {{"consent", c.text}}}};
    EXPECT_EQ(trace.Calls("korvo", meta).size(), 1u);
    // The two waits enclose the hand-over. For a delay of 3 s the scene is checked 2.9 s and 3.1 s
    // after the answer.
    Seconds(c.delay - 0.1f);
    EXPECT_EQ(SceneName(), "Splash");
    Seconds(0.2f);
    EXPECT_EQ(SceneName(), "Next");
    EXPECT_NE(AdsManager::Instance.Get(), nullptr) << "the ad manager survives the scene load";
  }
}

// The manager outlives the start scene: a start scene left before its delay is up is not handed over.
TEST_F(AdsManagerTest, AStartSceneLeftEarlyIsNotHandedOver) {
  Start({}, 1);
  Seconds(0.5f);
  ASSERT_TRUE(engine().LoadSceneNow("Next"));
  // Passes the moment, about 3 s after the start, at which the hand-over was due. The stored
  // consent 1 had already set it going.
  Seconds(4);
  EXPECT_EQ(SceneName(), "Next");
}

// A game screen shows the dialog again later: the new answer is stored and told to the networks, and
// no scene load follows it.
TEST_F(AdsManagerTest, AReviewedAnswerChangesTheConsentButLeadsNowhere) {
  AdsManager& m = Start({}, 1);
  Seconds(3.5f);
  ASSERT_EQ(SceneName(), "Next");
  m.ReviewConsent();
  EXPECT_TRUE(DialogActive());
  // Cleared after the dialog is back, so that the counts below hold nothing but the second
  // answer's calls.
  trace.Clear();
  m.SetGDPRActivation(false);
  EXPECT_EQ(Prefs::GetInt(AdsManager::kGDPRPolicy), 0);
  EXPECT_FALSE(DialogActive());
  EXPECT_EQ(trace.Calls("korvo", {{"call", "set_metadata"}, {"entries", {{"consent", "false"}}}}).size(), 1u);
  EXPECT_EQ(trace.Calls("applovin", {{"call", "set_has_user_consent"}, {"consent", "false"}}).size(), 1u);
  // One answer makes two of these calls, one for GDPR and one for CCPA.
  EXPECT_EQ(trace.CountCalls("chartboost", "add_data_use_consent"), 2);
  // Asking for the pending call covers a hand-over of any delay without waiting for it.
  EXPECT_FALSE(m.IsInvoking("SceneLoad"));
  // The start ran with consent 1, so an "npa" of "1" shows that a request reads the consent at the
  // time it is made.
  m.RequestInterstitial_Admob();
  EXPECT_EQ(trace.Calls("admob", {{"call", "load"}}).at(0)["request"]["extras"], json({{"npa", "1"}}));
}

// A stored refusal is as much a decision as a stored consent: neither brings the dialog back, and
// neither is told to the networks again.
TEST_F(AdsManagerTest, AStoredDecisionHandsOverWithoutDialogOrConsentCalls) {
  for (int policy : {0, 1}) {
    SCOPED_TRACE(policy);
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/ads");
    trace.Clear();
    Start({}, policy);
    Frames(1, 0);
    EXPECT_FALSE(DialogActive());
    // The waits add up to checks at 0.25 s and 0.35 s, around the banner's 0.3 s, and at 2.85 s
    // and 3.05 s, around the hand-over.
    Seconds(0.25f);
    EXPECT_EQ(trace.Calls("facebook", {{"call", "load"}, {"format", "banner"}}).size(), 0u);
    Seconds(0.1f);
    EXPECT_EQ(trace.Calls("facebook", {{"call", "load"}, {"format", "banner"}}).size(), 1u) << "banner 0.3 s after start";
    Seconds(2.5f);
    EXPECT_EQ(SceneName(), "Splash");
    Seconds(0.2f);
    EXPECT_EQ(SceneName(), "Next");
    EXPECT_EQ(trace.CountCalls("chartboost", "add_data_use_consent"), 0);
    EXPECT_EQ(trace.CountCalls("applovin", "set_has_user_consent"), 0);
    EXPECT_EQ(trace.CountCalls("korvo", "set_metadata"), 0);
  }
}

TEST_F(AdsManagerTest, NoDialogAndNoDecisionMeansNoHandOver) {
  // The null replaces the dialog path that AdsManagerObject puts in by default. Nobody can answer
  // then, and the missing answer must not be taken for a decision.
  Start({{"GDPRDialoge", nullptr}});
  Seconds(10);
  EXPECT_EQ(SceneName(), "Splash");
}

// Only consent given in this store lets AdMob personalise: "npa" is "0" for 1 and "1" otherwise.
TEST_F(AdsManagerTest, AdmobRequestsCarryNpaByConsentButTheNativeRequestNone) {
  // The value -1 (asked but unanswered) and an absent key are separate cases, and both must count
  // as no consent.
  for (auto [policy, npa] : {std::pair{1, "0"}, std::pair{0, "1"}, std::pair{-1, "1"}, std::pair{kAbsent, "1"}}) {
    SCOPED_TRACE(policy);
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/ads");
    trace.Clear();
    AdsManager& m = Start({{"RewardedVideoActive", true}}, policy);
    Frames(1);
    // The start itself loads the other formats but no AdMob banner, so this request brings the
    // count to exactly one load for each format.
    m.RequestBanner_Admob();
    for (const char* format : {"interstitial", "rewarded", "banner"}) {
      auto loads = trace.Calls("admob", {{"call", "load"}, {"format", format}});
      ASSERT_EQ(loads.size(), 1u) << format;
      EXPECT_EQ(loads[0]["request"]["extras"], json({{"npa", npa}})) << format;
    }
    auto native = trace.Calls("admob", {{"call", "load"}, {"format", "native"}});
    ASSERT_EQ(native.size(), 1u);
    EXPECT_TRUE(native[0]["request"]["extras"].empty());
  }
}

TEST_F(AdsManagerTest, TestAdsUseThePublishedAdmobUnitsAndKorvoTestMode) {
  // Each format and network has an id of its own, so a unit taken from the wrong setting fails the
  // comparison.
  json ids = {{"RewardedVideoActive", true},           {"AdmobBanner_Android_Id", "b"}, {"admob_Interstitial_AndroidId", "i"},
              {"admob_Rewarded_AndroidId", "r"},       {"admob_Native_AndroidId", "n"}, {"FB_Interstitial_AndroidID", "fb-i"},
              {"FB_RewardedVideo_AndroidID", "fb-r"}};
  for (bool test : {false, true}) {
    SCOPED_TRACE(test);
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/ads");
    trace.Clear();
    json fields = ids;
    fields["TestAdsEnable"] = test;
    AdsManager& m = Start(fields, 1);
    Frames(1);
    m.RequestBanner_Admob();
    // Looks at the first load of a format. When there was none, at(0) throws and the test fails
    // instead of reading past the end.
    auto unit = [&](const char* format) { return trace.Calls("admob", {{"call", "load"}, {"format", format}}).at(0)["unit"]; };
    EXPECT_EQ(unit("banner"), test ? admob::kTestBannerUnit : "b");
    EXPECT_EQ(unit("interstitial"), test ? admob::kTestInterstitialUnit : "i");
    EXPECT_EQ(unit("rewarded"), test ? admob::kTestRewardedUnit : "r");
    EXPECT_EQ(unit("native"), test ? admob::kTestNativeUnit : "n");
    EXPECT_EQ(trace.Calls("korvo", {{"call", "initialize"}, {"test_mode", test}}).size(), 1u);
    // The Audience Network units are the same in both rounds, because TestAdsEnable does not
    // replace them.
    EXPECT_EQ(trace.Calls("facebook", {{"call", "load"}, {"unit", "fb-i"}}).size(), 1u);
    EXPECT_EQ(trace.Calls("facebook", {{"call", "load"}, {"unit", "fb-r"}}).size(), 1u);
  }
}

// Without debugLogEnable the whole start, the answer and the networks' callbacks write nothing but
// the lines of `instance`.
TEST_F(AdsManagerTest, WithoutDebugLogOnlyTheInstanceLinesAreWritten) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/ads");
    // The capture has to exist before Start, or the lines written while the manager wakes would be
    // missed.
    LogCapture log;
    AdsManager& m = Start({{"debugLogEnable", debug}, {"RewardedVideoActive", true}});
    Seconds(1);
    m.SetGDPRActivation(true);
    Seconds(5);
    int other = 0;
    for (const auto& line : log.Lines())
      if (line.text.find("instance not created********") == std::string::npos) ++other;
    // The round with the log on is the control: it shows that the same steps do reach the code
    // that logs, so the silence of the other round comes from the switch.
    if (debug) {
      for (const char* line : {"Adsmanager Awaked", "Adsmanager Enabled", "Adsmanager Started", "Initialization of All ads",
                               "InitKorvoAd At AdsManager", "splash deactive", "Korvo Banner Ad is ready",
                               "HandleAdLoaded event received", "Banner loaded."})
        EXPECT_TRUE(log.Contains(line)) << line;
    } else {
      // The message is built only on a failure, and then at least one line exists for at(0).
      EXPECT_EQ(other, 0) << log.Lines().at(0).text;
      EXPECT_GT(log.Count("instance not created********"), 0) << "the adapters reach the manager through instance";
    }
  }
}

// As the desktop editor: no AppLovin call at all, and Audience Network neither starts nor preloads.
TEST_F(AdsManagerTest, TheEditorSkipsAppLovinAndTheAudienceNetworkStart) {
  for (bool editor : {false, true}) {
    SCOPED_TRACE(editor);
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/ads");
    trace.Clear();
    // Has to come before Start, because the networks are started and preloaded while the scene
    // starts.
    RunMode::SetEditor(editor);
    // With the banner off, the loads expected from Audience Network are exactly two: the
    // interstitial and the rewarded video.
    Start({{"RewardedVideoActive", true}, {"EnableFaceBook_Banner", false}}, 1);
    Seconds(1);
    EXPECT_EQ(trace.Calls("applovin").empty(), editor);
    EXPECT_EQ(trace.CountCalls("facebook", "initialize"), editor ? 0 : 1);
    EXPECT_EQ(trace.CountCalls("facebook", "load"), editor ? 0 : 2);
    EXPECT_EQ(trace.CountCalls("admob", "initialize"), 1);
    EXPECT_EQ(trace.CountCalls("korvo", "initialize"), 1);
  }
}

TEST_F(AdsManagerTest, SwitchedOffNetworksAreNotStarted) {
  Start({{"Enable_AdmobAdNetwork", false}, {"Enable_ChartboostAdNetwork", false}, {"Enable_KorvoAdNetwork", false},
         {"Enable_ApplovinAdNetwork", false}, {"Enable_FaceBookAdNetwork", false}});
  Seconds(1);
  for (const char* network : {"admob", "chartboost", "korvo", "applovin"}) EXPECT_TRUE(trace.Calls(network).empty()) << network;
  EXPECT_EQ(trace.CountCalls("facebook", "initialize"), 1) << "Audience Network starts whatever its switch";
  // The switch still governs the loads: the network is started, but nothing is requested from it.
  EXPECT_EQ(trace.CountCalls("facebook", "load"), 0);
}

TEST_F(AdsManagerTest, ASecondAdManagerIsRemovedAndTheFirstStays) {
  // The reference stays usable after the scene is loaded again, because the manager is kept across
  // scene loads.
  AdsManager& first = Start({}, 1);
  Frames(1);
  // The start scene entered again: its ad manager finds the first one in place.
  ASSERT_TRUE(engine().LoadSceneFromJson("Splash", {{"objects", {AdsManagerObject()}}}, "Splash.json"));
  // Gives the second manager time to wake, find the first one and be removed before the managers
  // are counted.
  Frames(2);
  EXPECT_EQ(AdsManager::Instance.Get(), &first);
  EXPECT_EQ(FindComponents<AdsManager>().size(), 1u);
  EXPECT_EQ(trace.CountCalls("admob", "initialize"), 1) << "the second never starts the networks";
}

TEST_F(AdsManagerTest, InstanceMakesTheManagerFromItsTemplateOnce) {
  // The template is among the game's own assets and not in the test data. Start is not called, so
  // no manager exists before the first instance().
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  LogCapture log;
  AdsManager* made = AdsManager::instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(log.Count("instance created********"), 1);
  // The manager must be its own root and lie in the persistent scene; under a parent or in the
  // active scene it would go with the next scene load.
  EXPECT_EQ(&made->object().transform().Root().object(), &made->object());
  EXPECT_EQ(made->object().scene(), &engine().PersistentScene());
  EXPECT_EQ(AdsManager::instance(), made);
  EXPECT_EQ(AdsManager::instance(), made);
  // Three calls in all: the first makes the manager and the other two find it. "instance created"
  // is not a part of "instance not created", so the two counts do not mix.
  EXPECT_EQ(log.Count("instance created********"), 1);
  EXPECT_EQ(log.Count("instance not created********"), 2);
}

TEST_F(AdsManagerTest, TheSettingsFileFillsTheManagerAndNeverShowsTheAppLovinKey) {
  LogCapture log;
  AdsManager& m = Start({{"settingsFile", "settings/ads.json"}, {"KorvoAd_AndroidId", "from-scene"}});
  Seconds(2);
  EXPECT_EQ(m.korvoAds.KorvoAd_AndroidId, "korvo-from-file");
  EXPECT_EQ(m.admobAds.Admob_BannerPosition, admob::AdPosition::Bottom);
  // The key must have arrived, or the searches below would pass without proving anything.
  EXPECT_EQ(m.applovinAds.applovinAndroidKey, "KEY-never-in-the-log-0123456789");
  EXPECT_TRUE(log.Contains("Adsmanager Awaked")) << "debugLogEnable came from the file";
  // Searching for the beginning of the key also finds one that was cut short.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("KEY-never"), std::string::npos) << line.text;
  for (const auto& e : trace.All()) EXPECT_EQ(e.dump().find("KEY-never"), std::string::npos) << e.dump();
  EXPECT_EQ(m.type().FindField("applovinAndroidKey"), nullptr) << "no scene data or dump carries the key";
}

TEST_F(AdsManagerTest, ABadSettingsFileIsReportedAndChangesNothing) {
  // Three kinds of failure: a fault at a known setting, a name that no setting has and a file that
  // is not there. The second text of each pair must appear in the logged error.
  for (auto [file, fault] : {std::pair{"settings/bad_ads.json", "\"Enable_KorvoAdNetwork\""},
                             std::pair{"settings/unknown_ads.json", "\"debugLogEnabled\": unknown setting"},
                             std::pair{"settings/missing_ads.json", "missing_ads.json"}}) {
    SCOPED_TRACE(file);
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/ads");
    LogCapture log;
    AdsManager& m = Start({{"settingsFile", file}, {"KorvoAd_AndroidId", "from-scene"}});
    EXPECT_EQ(m.korvoAds.KorvoAd_AndroidId, "from-scene");
    EXPECT_TRUE(m.korvoAds.Enable_KorvoAdNetwork);
    // Stops the test before Lines()[0] is read from an empty log. The error must be the first
    // line, ahead of anything the start logs.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(fault), std::string::npos) << log.Lines()[0].text;
  }
}

// Callbacks that arrive after their manager is gone are dropped with a log line.
TEST_F(AdsManagerTest, ACallbackAfterTheManagerIsGoneIsDropped) {
  AdsManager& m = Start({}, 1);
  Frames(1);  // the Audience Network interstitial is loading
  // The reference m must not be used once the object is destroyed, so the last check goes through
  // Instance.
  engine().Destroy(m.object());
  Frames(1);
  LogCapture log;
  Seconds(2.5f);
  EXPECT_TRUE(log.Contains("dropped: there is no ad manager"));
  EXPECT_EQ(AdsManager::Instance.Get(), nullptr);
}

TEST_F(AdsManagerTest, AReplacedAdmobBannerViewDeliversNothing) {
  AdsManager& m = Start();
  Frames(1);
  // A request keeps the fill that was set when it was made: the first view fails after 1 s
  // although the fill is changed before that.
  AdFill::Set(AdNetwork::Admob, AdFormat::Banner, {false, 1, "No fill"});
  m.RequestBanner_Admob();
  AdFill::Set(AdNetwork::Admob, AdFormat::Banner, {true, 2, ""});
  m.RequestBanner_Admob();  // replaces the first view before its failure arrives
  LogCapture log;
  // At 1.1 s the first view's failure has come and been dropped; at 2.1 s the second view's load
  // has arrived and sets the flag.
  Seconds(1.1f);
  EXPECT_TRUE(log.Contains("AdMob failed_to_load dropped: its ad object is gone"));
  Seconds(1);
  EXPECT_TRUE(m.admobAds.AdmobBannerLoaded);
}

}  // namespace
}  // namespace mm
