// The shipped animals: each is wired the way the behaviour, the damage and the level counting expect.
#include <gtest/gtest.h>

#include "game/animals/animal_idle.h"
#include "game/animals/player_detection.h"
#include "platform/anim/animation.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "tests/game/animals/animal_fixture.h"

namespace mm {
namespace {

class AnimalTemplatesTest : public testing::AnimalTest {};

// Checks each template as Instantiate delivers it. The object names keep their mixed capitals
// because the cries are matched by exact name; the file name may differ, as with SparedDeer, which
// yields another "Deer".
TEST_F(AnimalTemplatesTest, EachAnimalCarriesItsNameClipsLifeVolumesAndHitBox) {
  struct Case {
    const char* file;
    const char* object;  // the name its cry answers to
    float life;
    int reward;
    // A bite of 0 means an animal that does not attack: AttackAbleAnimal is then false, and it has
    // one volume instead of two.
    float bite, speed;
    bool spared;
  } cases[] = {
      {"Fox", "Fox", 40, 60, 0, 5, false},          {"Deer", "Deer", 60, 80, 0, 7, false},
      {"SparedDeer", "Deer", 60, 80, 0, 7, true},    {"Wolf", "Wolf", 70, 120, 8, 6, false},
      {"Hippopotamus", "HIPPOPOTAMUS", 250, 200, 20, 3, false}, {"Bear", "BEAR", 200, 180, 18, 4.5f, false},
      {"Gorilla", "Gorilla", 160, 150, 15, 4, false}, {"Cheetah", "cheetah", 60, 140, 10, 9, false},
      {"Lion", "LION", 150, 200, 16, 6.5f, false},
  };
  LoadPlayer();
  Steps(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The test works on the returned object, not on a search by name: instances from earlier cases
    // are not removed, and "Deer" comes up twice.
    auto* prototype = engine().Instantiate(TemplateRef{c.file}).Get();
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->name(), c.object);
    EXPECT_EQ(prototype->tag(), c.spared ? "Untagged" : "Bottle");
    auto& anim = *prototype->GetComponent<Animation>();
    for (const char* clip : {"idle", "run", "bite", "die", "walk", "graze"}) EXPECT_NE(anim[clip], nullptr) << clip;
    auto* idle = prototype->GetComponent<AnimalIdle>();
    ASSERT_NE(idle, nullptr);
    EXPECT_GT(idle->walkSpeed, 0.3f);
    // Under 30% of the chase speed: below 1.5 for the fox at 5, below 0.9 for the hippopotamus at
    // 3.
    EXPECT_LT(idle->walkSpeed, c.speed * 0.3f) << "a slow walk";
    auto& behaviour = *prototype->GetComponent<AnimalAiCollider>();
    EXPECT_EQ(behaviour.AttackAbleAnimal, c.bite > 0);
    EXPECT_FLOAT_EQ(behaviour.damagePower, c.bite);
    EXPECT_FLOAT_EQ(behaviour.chaseSpeed, c.speed);
    auto& life = *prototype->GetComponent<AnimalDamage>();
    EXPECT_FLOAT_EQ(life.animalLife, c.life);
    EXPECT_EQ(life.animalKillReward, c.reward);
    EXPECT_EQ(life.targetKilling, !c.spared);
    Object& hit = prototype->transform().FindChild("HitBox")->object();
    // Sparing an animal changes four things together: the root's tag, targetKilling, and the hit
    // box's tag and layer. A new spared template needs all four.
    EXPECT_EQ(hit.tag(), c.spared ? "Animal" : "Flesh");
    EXPECT_EQ(hit.layer(), c.spared ? 0 : 14);
    EXPECT_NE(hit.GetComponent<BoxCollider>(), nullptr);
    int attackVolumes = 0, volumes = 0;
    for (auto* detection : prototype->GetComponentsInChildren<PlayerDetection>()) {
      ++volumes;
      // The bool adds 0 or 1, so this counts the volumes tagged for attack among those found.
      attackVolumes += detection->object().CompareTag("AttackingCollider");
      EXPECT_TRUE(detection->object().GetComponent<SphereCollider>()->isTrigger);
    }
    EXPECT_EQ(volumes, c.bite > 0 ? 2 : 1);
    EXPECT_EQ(attackVolumes, c.bite > 0 ? 1 : 0);
  }
}

}  // namespace
}  // namespace mm
