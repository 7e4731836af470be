// The shipped animals at rest: they roam their patch of the navigation mesh, and shots startle them,
// through the player's real weapon.
#include "game/animals/animal_idle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "game/animals/animal_ai_collider.h"
#include "game/animals/animal_damage.h"
#include "game/body/smooth_mouse_look.h"
#include "platform/anim/animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"
#include "tests/game/weapons/weapon_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

json Animal(const char* file, Vec3 at, float yaw = 90) {
  return {{"template", file}, {"position", {at.x, at.y, at.z}}, {"rotation", {0, yaw, 0}}};
}

float FlatDistance(Vec3 a, Vec3 b) { return Vec2{a.x - b.x, a.z - b.z}.Length(); }

class AnimalIdleTest : public testing::WeaponTest {
 protected:
  void Load(std::vector<json> objects) {
    // A sure aim: no spread, and enough reach for the far end of the floor.
    LoadArmed({{"shotSpread", 0}, {"damage", 20}, {"bulletsPerClip", 10}, {"bulletsLeft", 10}}, objects);
    for (int i = 0; i < NavigationSystem::kBuildFrames + 2 && !Navigation::IsReady(); ++i) Steps(1);
    ASSERT_TRUE(Navigation::IsReady());
  }
  Object& Named(const std::string& name) { return *Find(name); }
  AnimalIdle& Idle(const std::string& name) { return *Named(name).GetComponent<AnimalIdle>(); }
  NavMeshAgent& Agent(const std::string& name) { return *Named(name).GetComponent<NavMeshAgent>(); }
  Vec3 At(const std::string& name) { return Named(name).transform().position(); }
  std::string Clip(const std::string& name) {
    // The one with the most weight while a cross-fade runs.
    auto& anim = *Named(name).GetComponent<Animation>();
    std::string playing;
    float weight = 0;
    for (const auto& clip : anim.clips) {
      const AnimationState* state = anim[clip.name];
      if (anim.IsPlaying(clip.name) && state->weight >= weight) playing = clip.name, weight = state->weight;
    }
    return playing;
  }
  void Steps(int count) { Frames(count, Time::kFixedStep); }
  void FreshProcess() {
    TearDown();
    SetUp();
  }
  // Turns the view on the point as the player's look would, following it while it moves, and fires once.
  void ShootAt(const std::function<Vec3()>& point) {
    for (int i = 0; i < 60; ++i) {
      Look().AimAt(point());
      Steps(1);
    }
    Tap();
  }
  static bool OnMesh(Vec3 p) {
    Vec3 onMesh;
    return Navigation::SamplePosition(p, onMesh) && Distance(onMesh, p) < 0.05f;
  }
};

// On a raised patch smaller than its area, a deer far from the player grazes, looks about and walks,
// and never leaves the patch's mesh; the same run again goes exactly the same way.
TEST_F(AnimalIdleTest, AnIdleAnimalRoamsWithinItsAreaOnTheMeshAndRepeatsExactly) {
  const Vec3 patch{0, 0.5f, 40};
  auto run = [&] {
    Load({testing::SolidBox("Patch", patch, {8, 1, 8}), Animal("Deer", {0, 1, 40})});
    std::vector<Vec3> path;
    std::set<std::string> doings, clips;
    float farthest = 0;
    const Vec3 home = At("Deer");
    for (int i = 0; i < 90 * 50; ++i) {
      Steps(1);
      if (i % 10) continue;
      const Vec3 p = At("Deer");
      path.push_back(p);
      doings.insert(AnimalIdle::Name(Idle("Deer").doing()));
      clips.insert(Clip("Deer"));
      farthest = std::max(farthest, FlatDistance(p, home));
      EXPECT_TRUE(OnMesh(p)) << "at " << p.x << " " << p.y << " " << p.z;
      EXPECT_LE(FlatDistance(p, patch), 4.0f * std::sqrt(2.0f)) << "on the patch";
      EXPECT_NEAR(p.y, 1, 0.15f);
    }
    EXPECT_GE(farthest, 1.5f) << "it moved about";
    EXPECT_LE(farthest, Idle("Deer").area + 0.5f);
    for (const char* d : {"graze", "walk", "look"}) EXPECT_TRUE(doings.count(d)) << d;
    for (const char* c : {"graze", "walk", "idle"}) EXPECT_TRUE(clips.count(c)) << c;
    EXPECT_FALSE(Named("Deer").GetComponent<AnimalAiCollider>()->follow) << "the player stayed out of its senses";
    return path;
  };
  const std::vector<Vec3> first = run();
  FreshProcess();
  const std::vector<Vec3> second = run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "sample " << i;
}

// A shot into the dirt at an animal's feet, or gunfire from the player it only hears.
TEST_F(AnimalIdleTest, PreyRunFromAShotThatMissesAndBitersOnlyFromOneAtTheirFeet) {
  struct Case {
    const char* name;  // the template's and the object's
    bool atItsFeet;    // else the shot strikes the ground 14 m to its side
    float movedAtLeast, movedAtMost;
  } cases[] = {
      {"Fox", true, 8, 1e3f},  {"Fox", false, 5, 1e3f},  {"Deer", true, 8, 1e3f},
      {"Wolf", true, 2, 1e3f}, {"Wolf", false, 0, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << (c.atItsFeet ? " shot at its feet" : " hearing a shot"));
    FreshProcess();
    Load({Animal(c.name, {0, 0, 30})});
    const float life = Named(c.name).GetComponent<AnimalDamage>()->animalLife;
    const Vec3 eyes = Eyes();
    ShootAt([&] { return At(c.name) + (c.atItsFeet ? Vec3{0, 0, -1} : Vec3{14, 0, -2}); });
    // It may have walked while the view turned: what counts is where the shot found it.
    const Vec3 shotAt = At(c.name);
    Steps(2 * 50);
    const Vec3 after = At(c.name);
    EXPECT_FLOAT_EQ(Named(c.name).GetComponent<AnimalDamage>()->animalLife, life) << "missed";
    EXPECT_GE(FlatDistance(after, shotAt), c.movedAtLeast);
    EXPECT_LE(FlatDistance(after, shotAt), c.movedAtMost);
    if (c.movedAtLeast >= 5) {
      EXPECT_GT(FlatDistance(after, eyes), FlatDistance(shotAt, eyes) + 4) << "away from the shooter";
    }
    EXPECT_TRUE(OnMesh(after));
    // Then it stands and faces where the shot came from.
    for (int i = 0; i < 3 * 50 && Idle(c.name).doing() != AnimalIdle::Doing::Alert; ++i) Steps(1);
    ASSERT_EQ(Idle(c.name).doing(), AnimalIdle::Doing::Alert);
    Steps(60);
    ASSERT_EQ(Idle(c.name).doing(), AnimalIdle::Doing::Alert);
    const Vec3 to = eyes - At(c.name);
    EXPECT_LT(Angle(Named(c.name).transform().forward(), Vec3{to.x, 0, to.z}), 25);
  }
}

// A hurt wolf chases the player; a shot at its feet on the way does not turn it from the chase.
TEST_F(AnimalIdleTest, APredatorTheRulesSetChasingKeepsChasingThroughANearMiss) {
  Load({Animal("Wolf", {0, 0, 40}, 180)});
  ShootAt([&] { return At("Wolf") + Vec3{0, 0.4f, 0}; });
  auto& wolf = *Named("Wolf").GetComponent<AnimalAiCollider>();
  ASSERT_TRUE(wolf.wasHit) << "the first shot hit it";
  Steps(25);
  const float before = FlatDistance(At("Wolf"), Eyes());
  ShootAt([&] { return At("Wolf") + Vec3{1.5f, 0, -1.5f}; });
  Steps(10);
  EXPECT_FALSE(Agent("Wolf").isStopped());
  EXPECT_EQ(Agent("Wolf").destination(), Find("FPS Player")->transform().position()) << "still after the player";
  EXPECT_NE(Idle("Wolf").doing(), AnimalIdle::Doing::Flee);
  EXPECT_EQ(Clip("Wolf"), "run");
  EXPECT_LT(FlatDistance(At("Wolf"), Eyes()), before - 4) << "and closing in";
}

}  // namespace
}  // namespace mm
