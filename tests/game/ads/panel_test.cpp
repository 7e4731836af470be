/*
 * Drives the ads panel and checks what its operations do to the live AdsManager, the recorded
 * trace and the log. The first fixture builds a small scene with a manager and a panel, and its
 * tests call the panel's methods directly before running game time and reading the results. The
 * second part loads the AdsTest scene from the assets directory and works through the on-screen
 * controls. The manager comes from its static Instance, so it is fetched only after a scene has
 * loaded.
 */
#include "game/ads/ads_buttoncalling.h"

#include <gtest/gtest.h>

#include "platform/engine/type_registry.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "tests/game/ads/ad_calls.h"

namespace mm {
namespace {

using namespace testing;

class AdsPanelTest : public AdsTest {
 protected:
  // The returned reference belongs to the loaded scene, so it must not be used once the panel
  // object is destroyed or another scene replaces this one.
  AdsButtoncalling& StartWithPanel() {
    LoadScene({{"objects", {AdsManagerObject(), {{"name", "Panel"}, {"components", {{{"type", "AdsButtoncalling"}}}}}}}},
              "Splash");
    return *Find("/Panel")->GetComponent<AdsButtoncalling>();
  }
};

TEST_F(AdsPanelTest, EachToggleInvertsItsSwitchAndASecondPressRestoresIt) {
  AdsButtoncalling& panel = StartWithPanel();
  AdsManager& m = *AdsManager::Instance.Get();
  struct Case {
    void (AdsButtoncalling::*toggle)();
    bool* field;
  };
  // Pointers to the fields let one loop tell the switches apart by address instead of repeating
  // the checks per network.
  bool* admob = &m.admobAds.Enable_AdmobAdNetwork;
  bool* korvo = &m.korvoAds.Enable_KorvoAdNetwork;
  bool* applovin = &m.applovinAds.Enable_ApplovinAdNetwork;
  bool* chartboost = &m.chartboostAds.Enable_ChartboostAdNetwork;
  bool* facebook = &m.fbAds.Enable_FaceBookAdNetwork;
  const std::vector<bool*> switches = {admob, korvo, applovin, chartboost, facebook};
  for (const Case& c : {Case{&AdsButtoncalling::OnAdmobToggle, admob}, Case{&AdsButtoncalling::OnKorvoToggle, korvo},
                        Case{&AdsButtoncalling::OnApplovinToggle, applovin},
                        Case{&AdsButtoncalling::OnChartboostToggle, chartboost},
                        Case{&AdsButtoncalling::OnFacebookToggle, facebook}}) {
    (panel.*c.toggle)();
    EXPECT_FALSE(*c.field);
    for (bool* other : switches) {
      // The expected value is the comparison itself: false for the switch just pressed, true for
      // the other four. This relies on all five starting on, and the second press below restores
      // that for the next case.
      EXPECT_EQ(*other, other != c.field) << "one toggle, one switch";
    }
    (panel.*c.toggle)();
    EXPECT_TRUE(*c.field);
  }
}

TEST_F(AdsPanelTest, WithAdmobToggledOffShowInterstitialShowsAndRequestsNothing) {
  AdsButtoncalling& panel = StartWithPanel();
  Seconds(0.5f);  // every network has an interstitial ready
  panel.OnAdmobToggle();
  // Drops the calls made while starting and loading, so an ad_call found later can only come after
  // ShowInterstitial.
  trace.Clear();
  panel.ShowInterstitial();
  Seconds(0.5f);
  for (const auto& e : trace.All()) EXPECT_NE(e["kind"], "ad_call") << e.dump();
}

TEST_F(AdsPanelTest, TheKorvoBannerRoutineEndsWithThePanel) {
  for (bool removePanel : {false, true}) {
    // The second pass needs a new manager and empty records, or the call counted in the first pass
    // would spoil its expected zero.
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/ads");
    AdFill::Set(AdNetwork::Korvo, AdFormat::Banner, {true, 1.2, ""});
    trace.Clear();
    AdsButtoncalling& panel = StartWithPanel();
    panel.ShowKorvoBanner();
    Seconds(0.3f);
    // The panel goes 0.3 seconds into the routine, before the banner has been positioned. The
    // remaining two seconds are ample for the call in the other pass, so its absence here shows
    // that the routine stopped.
    if (removePanel) Destroy(*Find("/Panel"));
    Seconds(2);
    EXPECT_EQ(trace.CountCalls("korvo", "set_banner_position"), removePanel ? 0 : 1) << removePanel;
  }
}

TEST_F(AdsPanelTest, SceneStepsStayAtTheEndsOfTheBuildOrderWithALogLine) {
  AdsButtoncalling& panel = StartWithPanel();
  LogCapture log;
  panel.PrevScene();
  // One frame is enough for a scene change to show, as the NextScene half proves, so an unchanged
  // name here means that no change was started.
  Frames(1);
  EXPECT_EQ(SceneName(), "Splash");
  EXPECT_TRUE(log.Contains("PrevScene: no scene at build index -1; staying here"));
  panel.NextScene();
  Frames(1);
  EXPECT_EQ(SceneName(), "Next");
}

}  // namespace
}  // namespace mm

namespace mm {
namespace {

using namespace testing;

class AdsTestSceneTest : public EngineTest {};

TEST_F(AdsTestSceneTest, EveryPanelOperationHasAControlAndTheSwitchesShowAsToggles) {
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  Prefs::SetInt(AdsManager::kGDPRPolicy, 1);  // no consent dialog over the panel
  ASSERT_TRUE(engine().LoadSceneNow("AdsTest"));
  const TypeInfo& panel = TypeInfo::Of<AdsButtoncalling>();
  // The operations are read from the type registry, so a new panel operation fails here until the
  // scene has an object of the same name.
  for (const auto& op : panel.ops) EXPECT_NE(Find(std::string("/AdsTestCanvas/") + op.name), nullptr) << op.name;
  Seconds(4);
  AdsManager& m = *AdsManager::Instance.Get();
  EXPECT_EQ(engine().ActiveScene().name(), "AdsTest") << "a scene outside the build order is not handed over";

  Object& admob = *Find("/AdsTestCanvas/OnAdmobToggle");
  EXPECT_TRUE(admob.GetComponent<Toggle>()->isOn);
  PointerEvents::ClickAtCentre(admob);
  Frames(1);
  EXPECT_FALSE(m.admobAds.Enable_AdmobAdNetwork);
  EXPECT_FALSE(admob.GetComponent<Toggle>()->isOn);
  const std::string& status = Find("/AdsTestCanvas/Status")->GetComponent<Text>()->text;
  // Switching a network off does not undo its start: AdMob reads OFF but still started, and Korvo
  // is untouched.
  EXPECT_NE(status.find("AdMob: OFF | started yes"), std::string::npos) << status;
  EXPECT_NE(status.find("Korvo: on | started yes"), std::string::npos) << status;
}

}  // namespace
}  // namespace mm
