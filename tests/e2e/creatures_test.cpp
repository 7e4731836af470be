// Animals and soldiers through the real executable: the level's attackers notice the player walking up,
// run to it over the navigation mesh and bite until it is dead and the level is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/testing/app_sandbox.h"

namespace mm::testing {
namespace {

using nlohmann::json;

// Runs a level from a script and keeps the parsed trace for the queries below. The trace is added
// to and never cleared, so a test should call RunLevel once; after a second call the dumps and
// counts would mix both runs.
class CreaturesRun : public ::testing::Test {
 protected:
  // Straight into a level of the easy mode, consent given, the objective closed.
  AppRun RunLevel(int level, const std::string& steps) {
    // The level number is spliced in as a bare JSON number. These lines come before the caller's
    // steps, so the level is already in play when those begin.
    sandbox.Write("script.jsonl", R"({"do": "set_pref", "key": "GDPRPolicy", "value": 1}
{"do": "set_state", "field": "ModeSelected", "value": "easymode"}
{"do": "set_state", "field": "level", "value": )" + std::to_string(level) + R"(}
{"do": "wait_frames", "frames": 2}
{"do": "click", "path": "/GameCanvas/ObjectiveDialogue/Panel/OK"}
{"do": "wait_frames", "frames": 1}
)" + steps);
    AppRun run = sandbox.Run({"--headless", "--scene", "GamePlay", "--script", "script.jsonl", "--trace", "trace.jsonl"});
    std::istringstream in(sandbox.Read("trace.jsonl"));
    for (std::string line; std::getline(in, line);) trace.push_back(json::parse(line));
    return run;
  }
  // Gives the dumps of one kind in script order, so index 0 is the first such dump step of the
  // test.
  std::vector<json> Dumps(const std::string& what) const {
    std::vector<json> out;
    for (const json& l : trace)
      if (l["kind"] == "dump" && l["data"]["what"] == what) out.push_back(l["data"]["value"]);
    return out;
  }
  // Adds 1 for each matching line. The value under `key` must be a string where it is present,
  // since the JSON library throws on another type.
  int Count(const std::string& kind, const std::string& key, const std::string& value) const {
    int n = 0;
    for (const json& l : trace) n += l["kind"] == kind && l["data"].value(key, "") == value;
    return n;
  }
  // The slash makes the name match a whole last path element. The result refers into `animals`, so
  // the caller has to keep that array in a variable. A missing animal throws, which fails the test
  // with its name.
  static const json& Animal(const json& animals, const std::string& name) {
    for (const json& a : animals)
      if (a["path"].get<std::string>().ends_with("/" + name)) return a;
    throw std::runtime_error("no " + name);
  }
  AppSandbox sandbox;
  std::vector<json> trace;
};

// A lion and a wolf lie in wait 50 m off in the canyon, roaming a few metres about; the player walks
// 47 m up to them.
TEST_F(CreaturesRun, TheAttackersNoticeThePlayerRunToItAndBiteItToDeath) {
  AppRun run = RunLevel(33, R"({"do": "dump", "what": "animals"}
{"do": "press", "button": "Forward"}
{"do": "wait_seconds", "seconds": 12}
{"do": "release", "button": "Forward"}
{"do": "dump", "what": "animals"}
{"do": "wait_seconds", "seconds": 4}
{"do": "dump", "what": "animals"}
{"do": "wait_until", "active": "/GameCanvas/FailedDialogue", "timeout": 40}
{"do": "dump", "what": "animals"}
{"do": "dump", "what": "player"}
)");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto animals = Dumps("animals");
  ASSERT_EQ(animals.size(), 4u);
  const json &before = Animal(animals[0], "LION"), &noticed = Animal(animals[1], "LION"), &there = Animal(animals[2], "LION");
  EXPECT_TRUE(before["clip"] == "idle" || before["clip"] == "graze") << before["clip"];
  EXPECT_FALSE(before["follow"].get<bool>());
  EXPECT_TRUE(noticed["follow"].get<bool>()) << "the player walked into its senses";
  // Where it roamed decides whether it is still running up or already biting.
  EXPECT_TRUE(noticed["clip"] == "run" || noticed["clip"] == "bite") << noticed["clip"];
  EXPECT_LT(there["distance"].get<double>(), 3) << "it ran up to the player";
  EXPECT_TRUE(there["attack"].get<bool>());
  EXPECT_EQ(there["clip"], "bite");
  EXPECT_GE(Count("event", "name", "AlertMessageShow"), 2);
  EXPECT_GE(Count("sound", "clip", "player_hurt"), 6) << "bitten again and again";
  const json player = Dumps("player").back();
  EXPECT_TRUE(player["dead"].get<bool>()) << "and the level is lost";
  EXPECT_LT(player["hitPoints"].get<double>(), 1);
}

// In the forest a fox, a stag and the fawn graze and walk about where the level put them; a shot at a
// bottle sends all three running from the player. With the same seed the run repeats byte for byte.
TEST_F(CreaturesRun, ThePreyRoamUntilAShotSendsThemRunningAndTheRunRepeatsByteForByte) {
  const std::string steps = R"({"do": "dump", "what": "animals"}
{"do": "wait_seconds", "seconds": 6}
{"do": "look_at", "path": "/Levels/EasyMode/Level22/Table1/Bottle2"}
{"do": "dump", "what": "animals"}
{"do": "press", "button": "Fire"}
{"do": "wait_frames", "frames": 2}
{"do": "release", "button": "Fire"}
{"do": "wait_seconds", "seconds": 1}
{"do": "dump", "what": "animals"}
)";
  AppRun run = RunLevel(22, steps);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string first = sandbox.Read("trace.jsonl");
  const auto animals = Dumps("animals");
  ASSERT_EQ(animals.size(), 3u);
  ASSERT_EQ(animals[0].size(), 3u);
  auto apart = [](const json& a, const json& b) {
    return std::hypot(a["position"][0].get<double>() - b["position"][0].get<double>(),
                      a["position"][2].get<double>() - b["position"][2].get<double>());
  };
  double moved = 0;
  for (size_t i = 0; i < 3; ++i) {
    const json &start = animals[0][i], &before = animals[1][i], &after = animals[2][i];
    SCOPED_TRACE(before["path"].get<std::string>());
    EXPECT_FALSE(before["follow"].get<bool>());
    EXPECT_NE(before["doing"], "flee");
    EXPECT_LE(apart(before, start), 6.5) << "within its area";
    moved = std::max(moved, apart(before, start));
    EXPECT_EQ(after["doing"], "flee");
    EXPECT_EQ(after["clip"], "run");
    EXPECT_GT(after["distance"].get<double>(), before["distance"].get<double>() + 3) << "away from the shot";
  }
  EXPECT_GT(moved, 0.5) << "they do not stand like statues";
  ASSERT_EQ(RunLevel(22, steps).exitCode, 0);
  EXPECT_EQ(sandbox.Read("trace.jsonl"), first);
}

// Two soldiers patrol the far end of the canyon; the player walks 24 m towards them.
TEST_F(CreaturesRun, TheSoldiersNoticeThePlayerWalkingUpShootItAndTheArrowShows) {
  // The first 2.5 s cover the 2 s between the two soldiers' arrivals, so both are in the first
  // dump. The walk of 6 s then makes the 24 m at 4 m/s.
  AppRun run = RunLevel(34, R"({"do": "wait_seconds", "seconds": 2.5}
{"do": "dump", "what": "soldiers"}
{"do": "press", "button": "Forward"}
{"do": "wait_seconds", "seconds": 6}
{"do": "release", "button": "Forward"}
{"do": "wait_until", "active": "/HitDirection/Arrow", "timeout": 15}
{"do": "dump", "what": "soldiers"}
{"do": "wait_seconds", "seconds": 4}
{"do": "dump", "what": "player"}
)");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto soldiers = Dumps("soldiers");
  ASSERT_EQ(soldiers.size(), 2u);
  ASSERT_EQ(soldiers[0].size(), 2u) << "the first wave: two at once, two seconds apart";
  for (const json& s : soldiers[0]) {
    EXPECT_FALSE(s["noticed"].get<bool>());
    EXPECT_EQ(s["state"], "patrol");
    EXPECT_GT(s["distance"].get<double>(), 45);
  }
  int shooting = 0;
  for (const json& s : soldiers[1]) {
    // The wait ends when the arrow first shows, and by then one of the two may not have fired yet.
    // Those without a shot are passed over, and the count below makes sure that at least one was
    // checked.
    if (s["shotsFired"].get<int>() == 0) continue;
    ++shooting;
    EXPECT_TRUE(s["noticed"].get<bool>());
    EXPECT_NE(s["state"], "patrol");
    EXPECT_EQ(s["clip"], "aim");
    EXPECT_LT(s["distance"].get<double>(), 33) << "within its range";
  }
  EXPECT_GE(shooting, 1);
  EXPECT_GE(Count("sound", "clip", "shot_ak47"), 1);
  const json player = Dumps("player").back();
  EXPECT_LT(player["hitPoints"].get<double>(), 100) << "hit through its own damage";
  EXPECT_GE(Count("sound", "clip", "player_hurt"), 1);
}

// Through the sights, a shot to the first soldier's head: it falls, counts and pays once; the second
// wave waits until the first has fallen whole.
TEST_F(CreaturesRun, ASoldierShotInTheHeadFallsAndCountsOnce) {
  AppRun run = RunLevel(34, R"({"do": "press", "button": "Forward"}
{"do": "wait_seconds", "seconds": 6}
{"do": "release", "button": "Forward"}
{"do": "wait_until", "active": "/HitDirection/Arrow", "timeout": 15}
{"do": "press", "button": "Zoom"}
{"do": "wait_seconds", "seconds": 0.5}
{"do": "look_at", "path": "/Soldier1/Model/Hips/Spine/Neck/Skull/Head"}
{"do": "press", "button": "Fire"}
{"do": "wait_frames", "frames": 2}
{"do": "release", "button": "Fire"}
{"do": "wait_frames", "frames": 2}
{"do": "dump", "what": "soldiers"}
{"do": "dump", "what": "state"}
{"do": "dump", "what": "prefs"}
{"do": "wait_seconds", "seconds": 2.5}
{"do": "dump", "what": "soldiers"}
)");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto soldiers = Dumps("soldiers");
  ASSERT_EQ(soldiers.size(), 2u);
  ASSERT_EQ(soldiers[0].size(), 1u) << "one left standing";
  EXPECT_EQ(soldiers[0][0]["path"], "/Soldier2");
  EXPECT_EQ(Count("log", "text", "head detected   "), 1);
  const json state = Dumps("state").back();
  EXPECT_EQ(state["killCounter"], 1);
  EXPECT_EQ(state["totalEnemies"], 25) << "twenty-one bottles and the four soldiers of two waves";
  const int coins = Dumps("prefs").back()["totalCoins"].get<int>();
  EXPECT_GE(coins, 50);
  EXPECT_LE(coins, 99);
  EXPECT_EQ(soldiers[1].size(), 1u) << "no third soldier while the second stands";
}

}  // namespace
}  // namespace mm::testing
