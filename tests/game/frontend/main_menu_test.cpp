/*
 * Checks the main menu by clicking its buttons and reading the scene, the exit dialogue, the click
 * sound and the recorded calls to the ad networks. The fixture opens the menu and then empties the
 * trace, so a test counts just the calls its own actions cause. Play leaves for the shop after a
 * delay, Exit and the back key open a dialogue together with an interstitial, and the link buttons
 * open addresses held by the ads manager.
 */
#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "platform/core/application.h"
#include "tests/game/frontend/frontend_test.h"

namespace mm {
namespace {

class MainMenuTest : public testing::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    Open("MainMenu");
    // Drops the calls made while the menu was starting, which would otherwise be added to each
    // test's counts.
    trace.Clear();
  }
};

TEST_F(MainMenuTest, PlayClicksAnimatesAndOpensTheShopTwoSecondsLaterWithOneAdMobInterstitial) {
  ASSERT_TRUE(Click("/Canvas/MenuCard/Play"));
  EXPECT_TRUE(Clicked("/Menu"));
  EXPECT_TRUE(Find("/Canvas/MenuCard/Play")->GetComponent<Animation>()->IsPlaying("press"));
  // The two waits bracket the delay: at 1.95 s the menu is still there without an ad, at 2.05 s
  // both have happened.
  Seconds(1.95f);
  EXPECT_EQ(Scene(), "MainMenu");
  EXPECT_EQ(Interstitials("admob"), 0);
  Seconds(0.1f);
  EXPECT_EQ(Scene(), "GunSelection");
  EXPECT_EQ(Interstitials("admob"), 1);
  EXPECT_EQ(trace.CountCalls("applovin", "show_interstitial"), 0) << "AdMob had one ready";
}

TEST_F(MainMenuTest, ExitAsksWithAnAppLovinInterstitialAndNoHidesTheDialogueAgain) {
  ASSERT_FALSE(Active("/Canvas/ExitDialogue"));
  ASSERT_TRUE(Click("/Canvas/MenuCard/Exit"));
  EXPECT_EQ(trace.CountCalls("applovin", "show_interstitial"), 1);
  EXPECT_TRUE(Active("/Canvas/ExitDialogue"));
  EXPECT_FALSE(Clicked("/Menu")) << "Exit plays no click";
  // The interstitial is closed first so that the dialogue's buttons can be reached.
  CloseAd();
  ASSERT_TRUE(Click("/Canvas/ExitDialogue/Dialog/No"));
  EXPECT_TRUE(Clicked("/Menu"));
  EXPECT_FALSE(Active("/Canvas/ExitDialogue"));
  EXPECT_TRUE(Click("/Canvas/MenuCard/RateUs")) << "the menu is usable again";
  EXPECT_FALSE(Application::IsQuitting());
}

TEST_F(MainMenuTest, YesEndsTheGame) {
  ASSERT_TRUE(Click("/Canvas/MenuCard/Exit"));
  CloseAd();
  ASSERT_TRUE(Click("/Canvas/ExitDialogue/Dialog/Yes"));
  EXPECT_TRUE(Clicked("/Menu"));
  EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(MainMenuTest, TheLinkButtonsOpenTheirLinksAndOnlyPrivacyPlaysNoClick) {
  // The expected addresses come from the running manager, so changing a link there does not break
  // this test.
  const AdsManager& ads = *AdsManager::Instance;
  struct Case {
    const char* button;
    std::string url;
    bool click;
  };
  for (const Case& c : {Case{"/Canvas/Privacy", ads.PrivacyPloicyURL_Android, false},
                        Case{"/Canvas/MenuCard/MoreApps", ads.moreAppsLink_Android, true},
                        Case{"/Canvas/MenuCard/RateUs", ads.rateUsLink_Android, true}}) {
    SCOPED_TRACE(c.button);
    Seconds(1);  // the last click has died away
    trace.Clear();
    ASSERT_TRUE(Click(c.button));
    EXPECT_EQ(Opened(c.url), 1);
    EXPECT_EQ(Clicked("/Menu"), c.click);
  }
}

TEST_F(MainMenuTest, TheBannerIsAskedForOnStart) {
  // The fixture has already started the menu and cleared its trace, so the start is repeated here
  // with its calls kept.
  ResetProcessState();
  FrontEndTest::SetUp();
  Open("MainMenu");
  Seconds(2);
  EXPECT_GE(trace.Calls("facebook", {{"call", "show"}, {"format", "banner"}}).size(), 1u);
}

// On a phone the back key of the menu asks to leave; pressed again it answers No.
TEST_F(MainMenuTest, TheBackKeyOpensTheExitDialogueAndClosesItAgain) {
  PressBackKey();
  EXPECT_TRUE(Active("/Canvas/ExitDialogue"));
  EXPECT_EQ(trace.CountCalls("applovin", "show_interstitial"), 1);
  PressBackKey();
  EXPECT_FALSE(Active("/Canvas/ExitDialogue"));
  EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(MainMenuTest, AManagerWithNothingSetStartsAndAnswersEveryButton) {
  // The two components get no references at all, so each operation must cope with missing buttons,
  // dialogue and sounds.
  LoadScene({{"objects", {{{"name", "Menu"}, {"components", {{{"type", "MainMenuUIManager"}}, {{"type", "MainMenuUIController"}}}}}}}});
  Frames(1);
  // Play comes first and starts its two-second wait; the operations after it must neither fail nor
  // cancel the change to the shop.
  for (const char* op : {"Play", "MoreApps", "RateUs", "No", "Exitbtn"})
    Find("/Menu")->FindComponent("MainMenuUIController")->Call(op);
  Seconds(2.1f);
  EXPECT_EQ(Scene(), "GunSelection");
}

}  // namespace
}  // namespace mm
