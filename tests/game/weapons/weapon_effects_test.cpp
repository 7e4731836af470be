/*
 * Calls the hit effects directly, with no weapon involved, and checks how a surface is chosen and
 * how bursts and bullet marks are reused. Load creates the component with small pools. The pooled
 * objects are roots of the active scene, so the tests watch the pools by going through the roots
 * by name.
 */
#include "game/weapons/weapon_effects.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

class WeaponEffectsTest : public testing::EngineTest {
 protected:
  // The frame lets the component start, after which the pools are full: the tests count their
  // objects before the first hit.
  WeaponEffects& Load(int perSurface, int marks) {
    json effects = {{"type", "WeaponEffects"},    {"stoneImpact", "ImpactStone"},    {"fleshImpact", "ImpactFlesh"},
                    {"bulletMark", "BulletMark"}, {"impactsPerSurface", perSurface}, {"maxBulletMarks", marks}};
    LoadScene({{"objects", {{{"name", "Effects"}, {"components", {effects}}}}}});
    Frames(1);
    return *Find("Effects")->GetComponent<WeaponEffects>();
  }
  Object& Thing(const std::string& tag, bool moving = false) {
    // The suffix keeps these names apart from those of the pooled objects, which are counted by
    // name.
    Object& o = engine().CreateObject(tag + "Thing");
    o.SetTag(tag);
    o.AddComponent<BoxCollider>();
    // The Rigidbody is what makes the thing one that moves and so keeps no mark.
    if (moving) o.AddComponent<Rigidbody>();
    return o;
  }
  static int CountNamed(const std::string& name) {
    int n = 0;
    for (Object* root : Engine::Get().ActiveScene().roots()) n += root->name() == name ? 1 : 0;
    return n;
  }
};

TEST_F(WeaponEffectsTest, TheSurfaceComesFromTheTagAndAnAnimalIsFlesh) {
  // Several tags share a surface, such as Bottle with Glass and Ground with Dirt. Untagged gives
  // Stone.
  const std::pair<const char*, Surface> cases[] = {
      {"Wood", Surface::Wood},    {"Glass", Surface::Glass}, {"Stone", Surface::Stone}, {"Metal", Surface::Metal},
      {"Flesh", Surface::Flesh},  {"Water", Surface::Water}, {"Dirt", Surface::Dirt},   {"Animal", Surface::Flesh},
      {"Bottle", Surface::Glass}, {"Ground", Surface::Dirt}, {"Head", Surface::Flesh},  {"Untagged", Surface::Stone},
  };
  for (const auto& [tag, surface] : cases) {
    // An object outside any scene is enough, as the tag alone decides.
    Object o("thing");
    o.SetTag(tag);
    EXPECT_EQ(WeaponEffects::SurfaceOf(o), surface) << tag;
  }
}

TEST_F(WeaponEffectsTest, MarksAndBurstsComeFromPoolsThatNeverGrow) {
  WeaponEffects& effects = Load(2, 3);
  EXPECT_EQ(CountNamed("ImpactStone"), 2);
  EXPECT_EQ(CountNamed("BulletMark"), 3);
  Object& wall = Thing("Untagged");
  // Ten hits against pools of two bursts and three marks force reuse. The x of each hit is its
  // number, so a mark tells which shot placed it.
  for (int i = 0; i < 10; ++i) {
    const Vec3 at{static_cast<float>(i), 1, 5};
    effects.ImpactEffects(wall, at, Vec3::Back());
    effects.BulletMark(wall, at, Vec3::Back());
    Frames(1);
  }
  EXPECT_EQ(CountNamed("ImpactStone"), 2);
  EXPECT_EQ(CountNamed("BulletMark"), 3);
  EXPECT_EQ(effects.BulletMarkCount(), 3);
  // The three marks are the last three shots: the oldest ones went first.
  std::vector<float> xs;
  for (Object* root : engine().ActiveScene().roots())
    if (root->name() == "BulletMark") xs.push_back(root->transform().position().x);
  // The order of the roots says nothing about the order of the shots, so the positions are sorted
  // before comparing.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{7, 8, 9}));
}

TEST_F(WeaponEffectsTest, AnAnimalBleedsAsFleshAndABodyThatMovesKeepsNoMark) {
  WeaponEffects& effects = Load(2, 3);
  for (Object* o : {&Thing("Animal"), &Thing("Flesh"), &Thing("Untagged", true)})
    effects.ImpactEffects(*o, {0, 1, 5}, Vec3::Back());
  // The burst above is allowed on a moving body, but a mark is dropped without taking one from the
  // pool.
  effects.BulletMark(Thing("Untagged", true), {0, 1, 5}, Vec3::Back());
  EXPECT_EQ(effects.BulletMarkCount(), 0);
  int bleeding = 0;
  for (Object* root : engine().ActiveScene().roots())
    if (root->name() == "ImpactFlesh") bleeding += root->GetComponent<ParticleSystem>()->isPlaying() ? 1 : 0;
  // The pool of two holds both bursts at once. The third thing is Untagged and must not take a
  // flesh burst.
  EXPECT_EQ(bleeding, 2) << "the animal and the flesh";
}

}  // namespace
}  // namespace mm
