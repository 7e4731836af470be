/*
 * Checks the rules that decide whether a simulated ad request is filled, after what delay, and
 * with which error. Rules are held per network and format in shared state, and can be changed
 * directly, from a JSON document or from a file. The tests mostly look at what must stay unchanged
 * when a document is partial, faulty or absent.
 */
#include "platform/ads/ad_fill.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

class AdFillTest : public testing::EngineTest {};

TEST_F(AdFillTest, ASettingsDocumentChangesOnlyWhatItNames) {
  std::string error;
  ASSERT_TRUE(AdFill::Apply(json::parse(R"({"admob": {"interstitial": {"fill": false, "error": "Timeout"}},
                                            "korvo": {"rewarded": {"delay": 4}}})"),
                            "test", error))
      << error;
  EXPECT_FALSE(AdFill::Rule(AdNetwork::Admob, AdFormat::Interstitial).fill);
  EXPECT_EQ(AdFill::Rule(AdNetwork::Admob, AdFormat::Interstitial).error, "Timeout");
  // The document gives this entry no delay, so the starting 1.0 stays. Merging works key by key,
  // not entry by entry.
  EXPECT_EQ(AdFill::Rule(AdNetwork::Admob, AdFormat::Interstitial).delay, 1.0);
  EXPECT_EQ(AdFill::Rule(AdNetwork::Korvo, AdFormat::Rewarded).delay, 4.0);
  EXPECT_TRUE(AdFill::Rule(AdNetwork::Korvo, AdFormat::Rewarded).fill);
  EXPECT_TRUE(AdFill::Rule(AdNetwork::Admob, AdFormat::Banner).fill);
}

TEST_F(AdFillTest, ABadDocumentNamesTheFaultAndChangesNothing) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"([1, 2])", "must be an object"},
      {R"({"adcolony": {}})", "\"adcolony\" is not a network"},
      {R"({"admob": {"video": {}}})", "admob.video is not a format"},
      {R"({"admob": {"banner": {"fill": "yes"}}})", "admob.banner has a bad value for \"fill\""},
      {R"({"admob": {"banner": {"delay": -1}}})", "admob.banner has a bad value for \"delay\""},
      {R"({"korvo": {"banner": {"fil": true}}})", "korvo.banner has an unknown key \"fil\""},
      // A fault after a good entry: the good entry is not applied either.
      {R"({"admob": {"banner": {"fill": false}}, "facebook": {"native": 3}})", "facebook.native is not an object"},
  };
  for (const auto& [doc, expected] : cases) {
    SCOPED_TRACE(doc);
    std::string error;
    // Each text is well-formed JSON, so the refusal comes from Apply and not from the parser. The
    // message has to name both the source and the fault.
    EXPECT_FALSE(AdFill::Apply(json::parse(doc), "fill.json", error));
    EXPECT_NE(error.find("fill.json"), std::string::npos) << error;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
    // Nothing is reset between cases, so a rule changed by a refused document would show up here.
    EXPECT_TRUE(AdFill::Rule(AdNetwork::Admob, AdFormat::Banner).fill);
  }
}

TEST_F(AdFillTest, AMissingFileIsLoggedAndKeepsTheRules) {
  LogCapture log;
  // Set before the failed load and read after it, so a load that cleared the rules on failure
  // could be caught.
  AdFill::Set(AdNetwork::AppLovin, AdFormat::Rewarded, {false, 2, "No fill"});
  EXPECT_FALSE(AdFill::Load("settings/no_such_fill.json"));
  EXPECT_TRUE(log.Contains("no_such_fill.json"));
  EXPECT_FALSE(AdFill::Rule(AdNetwork::AppLovin, AdFormat::Rewarded).fill);
}

TEST_F(AdFillTest, TheShippedFillSettingsLoad) {
  // Reads the real settings file, so an edit that stops it from loading fails here.
  EXPECT_TRUE(AdFill::Load("settings/ad_fill.json"));
}

}  // namespace
}  // namespace mm
