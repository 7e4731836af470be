/*
 * Checks what the ad manager does besides ads: opening links, asking for an in-app review and
 * reporting level events. Links are caught by an opener given to Links::SetOpener, review calls
 * are read from the ad trace, and analytics events come from a trace sink of the fixture that
 * gathers each kind in order.
 */
#include <gtest/gtest.h>

#include "platform/services/analytics.h"

#include <string>
#include <vector>

#include "platform/services/link_notice.h"
#include "platform/services/link_opener.h"
#include "platform/services/links.h"
#include "platform/services/review.h"
#include "platform/ui/text.h"
#include "tests/game/ads/ads_test.h"

namespace mm {
namespace {

using namespace testing;

class AdsServicesTest : public AdsTest {
 protected:
  std::vector<json> Traced(const std::string& kind) {
    std::vector<json> out;
    for (const auto& e : all)
      if (e["kind"] == kind) out.push_back(e["data"]);
    return out;
  }
  // An entry gives its call or, lacking one, its event, so requests and their answers stand in one
  // list in the order they happened.
  std::vector<std::string> ReviewCalls() {
    std::vector<std::string> out;
    for (const auto& e : trace.All())
      if (e["data"].value("network", "") == "review")
        out.push_back(e["data"].value("call", e["data"].value("event", "")));
    return out;
  }
  void SetUp() override {
    AdsTest::SetUp();
    // The sink writes into this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    sink = Trace::AddSink([this](std::string_view kind, const json& data) { all.push_back({{"kind", kind}, {"data", data}}); });
  }
  void TearDown() override {
    Trace::RemoveSink(sink);
    AdsTest::TearDown();
  }
  int sink = 0;
  std::vector<json> all;
};

// The real opener refuses a link of another scheme; the player reads why nothing opened, for a few seconds.
TEST_F(AdsServicesTest, ALinkThatCannotBeOpenedIsToldToThePlayerForAFewSeconds) {
  AdsManager& m = Start({{"PrivacyPloicyURL_Android", "file:///etc/passwd"}});
  // The lambda below refers to this local, so links may be opened through it only while the test
  // runs.
  LinkOpener opener;
  Links::SetOpener([&](const std::string& url) { return opener.Open(url); });
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);  // the notice's text is in the game's tables
  m.PrivacyPolicy();
  LinkNotice* notice = FindComponent<LinkNotice>();
  ASSERT_NE(notice, nullptr);
  Transform* line = notice->transform().FindChild("Strip")->FindChild("Text");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->object().GetComponent<Text>()->text, "This link cannot be opened on this device");
  m.PrivacyPolicy();
  // Gives the replaced notice a frame to go before the notices are counted.
  Frames(1);
  EXPECT_EQ(FindComponents<LinkNotice>().size(), 1u) << "a second refusal replaces the notice";
  Seconds(LinkNotice::kShownFor + 0.1f);
  EXPECT_EQ(FindComponent<LinkNotice>(), nullptr);
}

TEST_F(AdsServicesTest, EachLinkOperationOpensItsOwnSettingUnchanged) {
  // The characters &, = and $(z) must arrive as they are, neither escaped nor expanded.
  AdsManager& m = Start({{"rateUsLink_Android", "market://details?id=x&y=$(z)"},
                         {"moreAppsLink_Android", "https://makers.example/games"},
                         {"PrivacyPloicyURL_Android", "https://makers.example/privacy"}});
  std::vector<std::string> opened;
  Links::SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  m.RateUs();
  m.MoreApps();
  m.PrivacyPolicy();
  // An emptied setting is still handed to the opener: the fourth entry is an empty string, not a
  // skipped call.
  m.moreAppsLink_Android.clear();
  m.MoreApps();
  Seconds(1);
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=x&y=$(z)", "https://makers.example/games",
                                              "https://makers.example/privacy", ""}));
  EXPECT_EQ(ReviewCalls(), std::vector<std::string>{}) << "rate-us opens the store page, not the in-app review";
}

TEST_F(AdsServicesTest, InAppReviewLaunchesTheFlowOnlyWhenTheRequestSucceeds) {
  // An empty error stands for a request that succeeds.
  for (const std::string error : {"", "review service unavailable"}) {
    SCOPED_TRACE(error);
    ResetProcessState();
    Assets::SetRoot(MARKSMAN_TEST_DATA_DIR "/ads");
    review::SetStandIn({0.5, error});
    AdsManager& m = Start();
    trace.Clear();
    m.InAppReview();
    EXPECT_EQ(ReviewCalls(), std::vector<std::string>{"request_review_flow"}) << "the answer comes later";
    Seconds(0.6f);
    std::vector<std::string> expected = {"request_review_flow"};
    // After a failed request the list ends with the failure, so a launch in spite of it would
    // break the comparison.
    if (error.empty()) expected.insert(expected.end(), {"review_flow_ready", "launch_review_flow"});
    else expected.push_back("review_flow_failed");
    EXPECT_EQ(ReviewCalls(), expected);
  }
}

TEST_F(AdsServicesTest, LevelEventsCarryTheirNameAndIndex) {
  AdsManager& m = Start();
  // Removes what the start traced, so that just the two level events remain.
  all.clear();
  Analytics::SetMode("bulletmode");
  // The mode set once is carried by both events, and the level numbers 7 and 3 must come out
  // unshifted.
  m.KorvoAnalytics_levelStart(7);
  m.KorvoAnalytics_levelComplete(3);
  EXPECT_EQ(Traced("analytics"),
            (std::vector<json>{{{"event", "level_start"}, {"mode", "bulletmode"}, {"level", 7}},
                               {{"event", "level_complete"}, {"mode", "bulletmode"}, {"level", 3}}}));
}

}  // namespace
}  // namespace mm
