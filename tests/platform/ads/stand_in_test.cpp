/*
 * Drives the placeholder ads through frames and clicks, and checks both what is on screen and what
 * the caller's callback receives. A full-screen ad is raised through AdStandIn::ShowFullScreen and
 * reports its close at a frame start after the close is asked for, so the tests step a frame
 * between a close and its result. A banner goes through admob::BannerView instead, appears some
 * time after LoadAd, and does not count as covering the game.
 */
#include "platform/ads/ad_stand_in.h"

#include <gtest/gtest.h>

#include "platform/ads/admob.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_test_scene.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using namespace testing;

class StandInTest : public EngineTest {
 protected:
  // A game button in the middle of the screen, under where a full-screen ad goes.
  void GameButton() {
    LoadScene(UiScene({CanvasObject("Canvas", {UiObject("Play", {RectAt(540, 260, 200, 200), {{"type", "Image"}},
                                                                 {{"type", "Button"}}})})}));
    Find("/Canvas/Play")->GetComponent<Button>()->AddListener([this] { ++gamePresses; });
  }
  static std::string TextOf(const char* path) { return Find(path)->GetComponent<Text>()->text; }
  int gamePresses = 0;
};

TEST_F(StandInTest, AFullScreenAdNamesItsNetworkAndFormatAndBlocksTheGameBeneath) {
  GameButton();
  AdStandIn::ShowFullScreen(AdNetwork::Chartboost, AdFormat::Interstitial, nullptr);
  Frames(1);
  EXPECT_TRUE(AdStandIn::Covering());
  EXPECT_EQ(TextOf("/AdStandIn/Panel/Network"), "Chartboost");
  EXPECT_EQ(TextOf("/AdStandIn/Panel/Format"), "Interstitial (test ad)");
  EXPECT_EQ(Find("/AdStandIn/Panel/Countdown"), nullptr);
  EXPECT_EQ(Canvas::InDrawOrder().back()->object().name(), "AdStandIn");
  // ClickAtCentre returns the object that took the click, which may be null. Null becomes an empty
  // name here, so the check passes when the ad or nothing took the click and fails when Play did.
  Object* took = PointerEvents::ClickAtCentre(*Find("/Canvas/Play"));
  EXPECT_NE(took ? took->name() : "", "Play");
  EXPECT_EQ(gamePresses, 0);
}

TEST_F(StandInTest, TheCloseControlWorksOnlyAfterItsDelay) {
  GameButton();
  bool closed = false;
  AdStandIn::ShowFullScreen(AdNetwork::Admob, AdFormat::Interstitial, [&](bool) { closed = true; });
  Object& close = *Find("/AdStandIn/Panel/Close");
  // The first click comes 0.1 s before the delay ends. The two frames after it give a wrongly
  // accepted close time to arrive, so the checks that follow would catch it.
  Seconds(AdStandIn::kCloseDelay - 0.1f);
  PointerEvents::ClickAtCentre(close);
  Frames(2);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(AdStandIn::Covering());
  Seconds(0.2f);
  EXPECT_EQ(PointerEvents::ClickAtCentre(close), &close);
  EXPECT_FALSE(closed) << "the close is handed over at the next frame start, not inside the click";
  Frames(1);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(AdStandIn::Covering());
  PointerEvents::ClickAtCentre(*Find("/Canvas/Play"));
  EXPECT_EQ(gamePresses, 1);
}

// A rewarded video counts down; closing it before the end earns nothing.
TEST_F(StandInTest, ARewardedVideoCountsDownToItsReward) {
  for (float watched : {AdStandIn::kCloseDelay, AdStandIn::kRewardedLength + 0.1f}) {
    SCOPED_TRACE(watched);
    ResetProcessState();
    // -1 marks a callback that has not run; the callback's bool turns it into 0 for an early close
    // or 1 for a full watch.
    int result = -1;
    Time::SetScale(0);  // the game is paused beneath; the video still plays
    AdStandIn::ShowFullScreen(AdNetwork::Korvo, AdFormat::Rewarded, [&](bool toEnd) { result = toEnd; });
    Frames(1);
    EXPECT_EQ(TextOf("/AdStandIn/Panel/Countdown"), "Reward in 5");
    Seconds(watched);
    bool earned = watched >= AdStandIn::kRewardedLength;
    EXPECT_EQ(TextOf("/AdStandIn/Panel/Countdown"), earned ? "Reward earned" : "Reward in 3");
    FindComponent<AdStandIn>()->Close();
    Frames(1);
    EXPECT_EQ(result, earned ? 1 : 0);
  }
}

TEST_F(StandInTest, ALoadedBannerShowsAsAStripAtItsPositionUntilHidden) {
  for (auto [position, y] : {std::pair{admob::AdPosition::Top, 720.0f}, std::pair{admob::AdPosition::Bottom, 0.0f}}) {
    ResetProcessState();
    admob::BannerView banner("unit", admob::AdSize::SmartBanner, position);
    banner.LoadAd({});
    EXPECT_EQ(Find("AdBanner"), nullptr);
    Seconds(1.1f);
    Object* strip = Find("/AdBanner/Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(Find("/AdBanner/Strip/Network")->GetComponent<Text>()->text, "AdMob banner (test ad)");
    auto rect = RectTransform::PixelRectOf(*strip);
    ASSERT_TRUE(rect);
    // Y grows upwards, so a top strip is measured at its upper edge, y + height, against 720, and
    // a bottom strip at its lower edge against 0.
    EXPECT_NEAR(position == admob::AdPosition::Top ? rect->y + rect->height : rect->y, y, 1.0f);
    EXPECT_FALSE(AdStandIn::Covering());
    banner.Hide();
    Frames(1);
    EXPECT_EQ(Find("AdBanner"), nullptr);
  }
}

}  // namespace
}  // namespace mm
