/*
 * Loads the Splash scene from the assets directory and checks what a launch presents. One test
 * looks for the manager, its network adapters and its native ad fields; the others follow the
 * consent dialog, which depends on the value stored under kGDPRPolicy. That value reads -1 while
 * undecided, 0 after a refusal and 1 after consent.
 */
#include <gtest/gtest.h>

#include "game/ads/admob_event.h"
#include "game/ads/applovin_custom_events.h"
#include "game/ads/chartboost_event.h"
#include "game/ads/korvo_ads_event_listener.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "tests/game/ads/ads_test.h"

namespace mm {
namespace {

using namespace testing;

class StartSceneTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // Must follow the base SetUp, so that this asset root is the one in force when the scene
    // loads.
    Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  }
  // A failed ASSERT here leaves only this helper, not the test that called it, so callers still
  // have to check the objects they depend on.
  void LoadStart() {
    ASSERT_EQ(Assets::BuildOrder().at(0), "Splash");
    ASSERT_TRUE(engine().LoadSceneNow("Splash"));
    Frames(1);
  }
};

TEST_F(StartSceneTest, TheStartSceneHoldsTheManagerAndItsAdapters) {
  LoadStart();
  AdsManager* m = AdsManager::Instance.Get();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->object().name(), "Adsmanager");
  EXPECT_NE(Find("KorvoAdsEventListener")->GetComponent<KorvoAdsEventListener>(), nullptr);
  EXPECT_NE(Find("ApplovinCustomEvents")->GetComponent<ApplovinCustomEvents>(), nullptr);
  EXPECT_NE(AdmobEvent::instance.Get(), nullptr);
  EXPECT_NE(ChartboostEvent::instance.Get(), nullptr);
  EXPECT_TRUE(m->korvoAds.korvoAdEventListener);
  EXPECT_FALSE(m->debugLogEnable);
  EXPECT_TRUE(m->applovinAds.applovinAndroidKey.empty()) << "the repository ships no key";
  EXPECT_TRUE(m->adNativePanel && m->adHeadline && m->adIcon);
}

// A first launch: the dialog says what it asks, links the privacy policy, and its answer is stored.
TEST_F(StartSceneTest, TheConsentDialogAsksLinksThePolicyAndTakesTheAnswer) {
  // Each answer needs its own first launch. Without the reset, the decision stored by "Agree"
  // would keep the dialog from appearing for "Refuse".
  for (auto [button, stored] : {std::pair{"Agree", 1}, std::pair{"Refuse", 0}}) {
    SCOPED_TRACE(button);
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_ASSETS_DIR);
    trace.Clear();
    LoadStart();
    Object* dialog = Find("/Adsmanager/GDPRDialoge/Dialog");
    ASSERT_NE(dialog, nullptr);
    std::string question = Find("/Adsmanager/GDPRDialoge/Dialog/Question")->GetComponent<Text>()->text;
    EXPECT_NE(question.find("ads that suit you"), std::string::npos);
    EXPECT_NE(question.find("If you refuse"), std::string::npos);

    PointerEvents::ClickAtCentre(*Find("/Adsmanager/GDPRDialoge/Dialog/PrivacyPolicy"));
    auto links = trace.All();
    bool opened = false;
    // Entries without a url fall back to an empty string and are passed over. The click counts
    // only if the traced link equals the manager's own setting.
    for (const auto& e : links) opened = opened || e["data"].value("url", "") == AdsManager::Instance->PrivacyPloicyURL_Android;
    EXPECT_TRUE(opened);
    EXPECT_EQ(Prefs::GetInt(AdsManager::kGDPRPolicy), -1) << "reading the policy is no answer";

    std::string path = std::string("/Adsmanager/GDPRDialoge/Dialog/") + button;
    EXPECT_NE(PointerEvents::ClickAtCentre(*Find(path)), nullptr);
    EXPECT_EQ(Prefs::GetInt(AdsManager::kGDPRPolicy), stored);
    // The whole dialog object has to be gone as soon as the click returns, as no frame is run in
    // between.
    EXPECT_EQ(Find("/Adsmanager/GDPRDialoge"), nullptr);
  }
}

TEST_F(StartSceneTest, AStoredDecisionShowsNoDialog) {
  // Stored before the scene loads, because the decision has to be there when the manager starts.
  Prefs::SetInt(AdsManager::kGDPRPolicy, 1);
  LoadStart();
  EXPECT_EQ(Find("/Adsmanager/GDPRDialoge"), nullptr);
}

}  // namespace
}  // namespace mm
