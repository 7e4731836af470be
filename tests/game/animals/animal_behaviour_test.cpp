/*
 * Runs animals through their wandering, chasing, biting and dead states, for the behaviour that
 * works from a distance number and the one that works from follow and attack flags. The table
 * tests build an animal from JSON, load a scene for each case, run a few 0.02 s steps and read
 * back the agent, the clip and the player's hit points. Where a case sets the game clock,
 * FreshProcess has to come before LoadAnimals. The last test sets no flags and lets the volumes,
 * the mesh and the bite clock work together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/body/fps_player.h"
#include "game/state/event_manager.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "tests/game/animals/animal_fixture.h"

namespace mm {
namespace {

using nlohmann::json;
using testing::AnimalSpec;

class AnimalBehaviourTest : public testing::AnimalTest {
 protected:
  // One long frame: game time jumps ahead, as after a long stay in the menus.
  void SetGameTime(float seconds) { Frames(1, seconds - Time::Now()); }
  // Counts bites by the hit points lost, so it holds while the player starts at 100 and gets
  // nothing back. With damage 5 and 90 hit points left, 10 / 5 gives 2; rounding absorbs float
  // error.
  int Bites(float damage) { return static_cast<int>(std::lround((100 - Player().hitPoints) / damage)); }
};

// The bite clock at a first bite long after the game started, and after the player stayed away a while.
TEST_F(AnimalBehaviourTest, BitesComeAtMostOncePerIntervalHoweverLateTheClockIs) {
  struct Case {
    const char* name;
    json behaviour;
    float damage;
  } cases[] = {
      {"by distance", {{"type", "AnimalAi"}, {"AttackAbleAnimal", true}, {"distanceToPlayer", 1}}, 3},
      {"by volumes",
       {{"type", "AnimalAiCollider"}, {"AttackAbleAnimal", true}, {"follow", true}, {"attack", true},
        {"damagePower", 5}},
       5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetGameTime makes a frame as long as the target minus the present time. A case ends about 97
    // s in, so without a fresh clock the next one would ask for a frame of 60 - 97 seconds.
    FreshProcess();
    AnimalSpec wolf;
    wolf.behaviour = c.behaviour;
    LoadAnimals({wolf});
    SetGameTime(60);
    Steps(50);
    EXPECT_EQ(Bites(c.damage), 1) << "one bite in the first second";
    // With the 50 steps before, these make 3.2 s: past the 3 s interval, well short of a third
    // bite.
    Steps(110);
    EXPECT_EQ(Bites(c.damage), 2) << "the next one interval later";
    // The player keeps away for half a minute and comes back.
    auto* collider = Animal().GetComponent<AnimalAiCollider>();
    auto* distance = Animal().GetComponent<AnimalAi>();
    if (collider) collider->attack = false;
    if (distance) distance->distanceToPlayer = 30;
    Steps(1500);
    if (collider) collider->attack = true;
    if (distance) distance->distanceToPlayer = 1;
    Steps(50);
    EXPECT_EQ(Bites(c.damage), 3) << "one bite on coming back, not a burst";
    Steps(100);
    EXPECT_EQ(Bites(c.damage), 3);
    Steps(55);
    EXPECT_EQ(Bites(c.damage), 4);
  }
}

// The distances sit on either side of each limit: at 19.9 the animal runs and at 20 it does not,
// at 2.01 an attacker still chases and at 2 it bites.
TEST_F(AnimalBehaviourTest, TheByDistanceAnimalDecidesOnTheDistanceItWasGivenNotTheRealOne) {
  struct Case {
    bool attacks;
    float distance;
    const char* clip;
    bool moves, chases, bites;
  } cases[] = {
      {false, 19.9f, "run", true, false, false}, {false, 20, "idle", false, false, false},
      {true, 19.9f, "run", true, true, false},   {true, 2.01f, "run", true, true, false},
      {true, 2, "bite", false, false, true},     {true, 20, "", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.attacks ? "attacker at " : "animal at ") << c.distance);
    AnimalSpec wolf;
    wolf.at = {0, 0, 40};  // really 40 m away
    wolf.behaviour = {{"type", "AnimalAi"}, {"AttackAbleAnimal", c.attacks}, {"distanceToPlayer", c.distance},
                      {"chaseSpeed", 6}};
    LoadAnimals({wolf});
    Steps(10);
    EXPECT_EQ(Clip(), c.clip);
    // Facing the origin at yaw 180, a running wolf loses z. Ten steps last 0.2 s, so getting below
    // 39.8 takes an average of 1 m/s.
    EXPECT_EQ(Animal().transform().position().z < 39.8f, c.moves);
    EXPECT_EQ(Agent().hasDestination(), c.chases);
    if (c.chases) {
      EXPECT_EQ(Agent().destination(), Find("FPS Player")->transform().position());
      EXPECT_FLOAT_EQ(Agent().speed, 6);
    }
    EXPECT_EQ(Agent().isStopped(), c.bites);
    EXPECT_EQ(Player().hitPoints < 100, c.bites);
  }
}

// The flags are written straight into the behaviour, with no volumes around to change them. Being
// hurt starts a chase even without follow; in the attack volume the chase ends, and
// AttackAbleAnimal decides whether the wolf also stops its agent and bites. animalDie outranks the
// other flags.
TEST_F(AnimalBehaviourTest, HurtAnimalsChaseUnlessInTheirAttackVolumeAndTheDeadOnlyStand) {
  struct Case {
    const char* name;
    json flags;
    bool chases, stopped, bites;
  } cases[] = {
      {"hurt", {{"hitted", true}}, true, false, false},
      {"hurt and followed", {{"hitted", true}, {"follow", true}}, true, false, false},
      {"hurt in the attack volume", {{"hitted", true}, {"follow", true}, {"attack", true}}, false, false, false},
      {"hurt attacker in the attack volume",
       {{"hitted", true}, {"follow", true}, {"attack", true}, {"AttackAbleAnimal", true}}, false, true, true},
      {"dead attacker", {{"animalDie", true}, {"hitted", true}, {"follow", true}, {"AttackAbleAnimal", true}}, false,
       true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProcess();
    AnimalSpec wolf;
    wolf.behaviour = c.flags;
    wolf.behaviour["type"] = "AnimalAiCollider";
    wolf.behaviour["damagePower"] = 10;
    LoadAnimals({wolf});
    SetGameTime(10);
    Steps(5);
    EXPECT_EQ(Agent().hasDestination(), c.chases);
    EXPECT_EQ(Agent().isStopped(), c.stopped);
    EXPECT_EQ(Player().hitPoints < 100, c.bites);
    if (Behaviour().animalDie) {
      Agent().Resume();
      Steps(1);
      EXPECT_TRUE(Agent().isStopped()) << "stopped again on every step";
      EXPECT_EQ(Clip(), "");
    }
  }
}

// Running about, an animal turns away while a "NoHitMark" obstacle lies ahead, by angles taken from
// the components of its rotation.
TEST_F(AnimalBehaviourTest, WanderingTurnsOnlyWhileAMarkedObstacleLiesAhead) {
  for (const char* tag : {"NoHitMark", "Untagged"}) {
    SCOPED_TRACE(tag);
    AnimalSpec deer;
    deer.name = "Deer";
    deer.at = {0, 0, 10};
    deer.yaw = 30;
    deer.behaviour = {{"type", "AnimalAi"}, {"distanceToPlayer", 5}};
    json fence = testing::SolidBox("Fence", {0, 1.5f, 10}, {60, 3, 1}, {0, 30, 0});
    fence["tag"] = tag;
    // Puts the fence 10 m out along the deer's 30 degree heading, at about (5, 1.5, 18.66), in
    // place of the position given above. Its own 30 degree yaw sets it square across the path.
    fence["position"] = {10 * std::sin(30 * kDeg2Rad), 1.5, 10 + 10 * std::cos(30 * kDeg2Rad)};
    LoadAnimals({deer}, {fence});
    LogCapture log;
    Transform& t = Animal("Deer").transform();
    const Quat q = t.rotation();
    const Vec3 p = t.position();
    Steps(1);
    const bool marked = std::string(tag) == "NoHitMark";
    // q.y is a quaternion component, not an angle: at yaw 30 it is the sine of 15 degrees, about
    // 0.26, so one step turns the deer by about 2.26 degrees, not by 32.
    const Quat turned = marked ? q * Quat::Euler(q.x, q.y + 2, q.z) : q;
    EXPECT_LT(Angle(t.rotation(), turned), 0.01f);
    EXPECT_EQ(log.Count("no hit mark"), marked ? 1 : 0);
    EXPECT_NEAR(Distance(t.position(), p), 2 * Time::kFixedStep, 1e-4f);
  }
}

// The whole animal: its volumes see the player, it runs to it over the navigation mesh and bites it
// every three seconds until the player is dead.
TEST_F(AnimalBehaviourTest, AnAttackerNoticesThePlayerChasesItOverTheMeshAndBitesItToDeath) {
  AnimalSpec wolf;
  wolf.at = {4, 0, 14};
  wolf.behaviour = {{"type", "AnimalAiCollider"}, {"AttackAbleAnimal", true}, {"damagePower", 30}, {"chaseSpeed", 6}};
  wolf.volumes = {{18, false}, {1.6f, true}};
  // The rock sits at the midpoint of the straight line from the wolf to the player at the origin,
  // so a direct run is blocked. The wolf starts about 14.6 m out, already inside its 18 m volume.
  LoadAnimals({wolf}, {testing::SolidBox("Rock", {2, 1, 7}, {3, 2, 1})});
  testing::TraceLines trace;
  WaitForMesh();
  std::vector<float> biteTimes;
  float last = Player().hitPoints;
  for (int i = 0; i < 60 * 50 && !Player().IsDead(); ++i) {
    Steps(1);
    if (Player().hitPoints < last) biteTimes.push_back(Time::Now());
    last = Player().hitPoints;
  }
  ASSERT_TRUE(Player().IsDead());
  // Bites of 30 leave 70, 40 and 10 hit points, and the fourth one kills.
  ASSERT_EQ(biteTimes.size(), 4u);
  for (size_t i = 1; i < biteTimes.size(); ++i) EXPECT_NEAR(biteTimes[i] - biteTimes[i - 1], 3, 0.05f);
  EXPECT_LT(Distance(Animal().transform().position(), Feet()), 2.0f);
  EXPECT_EQ(trace.Count("event", "name", "AlertMessageShow"), 2) << "once for each volume";
}

}  // namespace
}  // namespace mm
