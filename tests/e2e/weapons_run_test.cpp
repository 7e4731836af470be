// A level played to its end through the real executable with the desktop's fire and zoom buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "tests/testing/app_sandbox.h"

namespace mm::testing {
namespace {

// Plays two scripted levels headless, one won and one lost, and judges them from the trace the run
// leaves behind. Each test starts the executable in its own sandbox, requires a clean exit, then
// reads the trace's events and dumps. Events are counted over the whole run, while dumps are
// snapshots picked by position, so the dump steps in a script and the indexes used here must
// change together.
std::string Script(const std::string& name) { return std::string(MARKSMAN_TEST_DATA_DIR) + "/e2e/weapons/" + name; }

// Counts exact name matches over the whole list, so an event raised twice shows up as 2 instead of
// passing as present.
int Raised(const std::vector<nlohmann::json>& events, const std::string& name) {
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e["name"] == name; }));
}

// Whether the hit marker's parts are shown in a tree dump: {"Hit", "Kill", "CoinPopup"}.
std::map<std::string, bool> Marker(const nlohmann::json& tree) {
  std::map<std::string, bool> shown;
  // Looks only at root objects and their direct children. With no HitMarker the map stays empty,
  // which equals neither expected map below, so a missing marker fails instead of passing as
  // hidden.
  for (const auto& root : tree["objects"])
    if (root["name"] == "HitMarker")
      for (const auto& part : root["children"]) shown[part["name"]] = part["active"];
  return shown;
}

TEST(WeaponsRun, EveryBottleShotThroughTheScopeWinsTheLevel) {
  AppSandbox sandbox;
  AppRun run = sandbox.Run({"--headless", "--script", Script("win_a_level.jsonl"), "--trace", "trace.jsonl"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string trace = sandbox.Read("trace.jsonl");
  const auto events = TraceData(trace, "event");
  EXPECT_EQ(Raised(events, "GameCompleted"), 1);
  EXPECT_EQ(Raised(events, "GameFailed"), 0);
  // One shot into the dirt and four that break a bottle each: 1 + 4 = 5.
  EXPECT_EQ(Raised(events, "FirePressed"), 5);
  const auto dumps = TraceData(trace, "dump");
  // Stops the test here on a wrong count, since the indexes below would run past the end.
  ASSERT_EQ(dumps.size(), 5u);
  EXPECT_EQ(dumps[0]["value"]["totalEnemies"], 4);
  const std::map<std::string, bool> nothing = {{"CoinPopup", false}, {"Hit", false}, {"Kill", false}};
  EXPECT_EQ(Marker(dumps[1]["value"]), nothing) << "a shot into the dirt shows no marker";
  const std::map<std::string, bool> broken = {{"CoinPopup", false}, {"Hit", false}, {"Kill", true}};
  EXPECT_EQ(Marker(dumps[2]["value"]), broken) << "a bottle broken shows the kill's marker; bottles pay nothing";
  EXPECT_EQ(dumps[3]["value"]["killCounter"], 4);
  EXPECT_EQ(dumps[3]["value"]["GameCompleted"], true);
  // The second sniper bought in the shop is the one in hand, five bullets fired from its magazine.
  const auto& weapon = dumps[4]["value"]["weapon"];
  EXPECT_EQ(weapon["name"], "Sniper2");
  // Five fired with one left means six were loaded; the ammo still equal to the first dump's
  // bullet count shows no reload drew on it.
  EXPECT_EQ(weapon["bulletsLeft"], 1);
  EXPECT_EQ(weapon["ammo"], dumps[0]["value"]["numberofBullets"]);
}

TEST(WeaponsRun, TheLastBulletOfTheBulletChallengeMissingLosesTheLevelAtOnce) {
  AppSandbox sandbox;
  AppRun run = sandbox.Run({"--headless", "--script", Script("out_of_bullets.jsonl"), "--trace", "trace.jsonl"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string trace = sandbox.Read("trace.jsonl");
  const auto dumps = TraceData(trace, "dump");
  ASSERT_EQ(dumps.size(), 2u);
  const auto& spent = dumps[0]["value"];
  // Still 3 once the bullets are spent, so this field is the level's allotment, not a countdown.
  EXPECT_EQ(spent["numberofBullets"], 3);
  EXPECT_EQ(spent["gameOverMessgae"], "you ran out of the bullets") << "lost on the shot, with no press more";
  EXPECT_EQ(spent["GameFailed"], false) << "the failed screen comes two seconds later";
  // Counted over the whole trace, so it includes the event raised after the first dump, and a
  // second raise would fail.
  EXPECT_EQ(Raised(TraceData(trace, "event"), "GameFailed"), 1);
  EXPECT_EQ(dumps[1]["value"]["gameOverMessgae"], "you ran out of the bullets");
  EXPECT_EQ(dumps[1]["value"]["GameFailed"], true) << "the failed screen is up";
}

}  // namespace
}  // namespace mm::testing
