#include "game/animals/animal_ai_collider.h"

#include "platform/core/log.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"

namespace mm {
namespace {

constexpr float kWanderSpeed = 4;
// The interval between bites after the first attempt.
constexpr float kBiteInterval = 3;

}  // namespace

void AnimalAiCollider::OnPhysicsStep() {
  const bool idled = Idle(!animalDie && !wasHit && !follow);
  if (animalDie) StopAgent();
  if (wasHit && !animalDie && !attack) {
    Chase();
    Log::Info("run animation 1");
    Play(runAnim);
  }
  if (AttackAbleAnimal && !animalDie) {
    if (follow && !attack) {
      Log::Info("run animation 2");
      Chase();
      Play(runAnim);
    } else if (follow && attack) {
      Log::Info("attack animation");
      StopAgent();
      AnimalAttack();
    }
    return;
  }
  if (animalDie) return;
  if (follow)
    Wander(kWanderSpeed);
  else if (!idled)
    Play(idleAnim);
}

// The first attempt takes the game time as its interval, so that a clock still at its starting value
// puts the next bite one interval after this first one.
void AnimalAiCollider::AnimalAttack() {
  const bool first = !once;
  once = true;
  attackRate = first ? Time::Now() : kBiteInterval;
  WriteGameTime();
  if (!BiteIsDue()) return;
  Play(attack2Anim);
  Bite(damagePower, kBiteInterval);
}

MM_REGISTER(AnimalAiCollider) {
  RegisterAnimalFields(type);
  type.Field("damagePower", &AnimalAiCollider::damagePower, {0, 10000, "hit points a bite"});
  type.Field("follow", &AnimalAiCollider::follow);
  type.Field("attack", &AnimalAiCollider::attack);
  type.Field("once", &AnimalAiCollider::once);
  type.Op("AnimalAttack", &AnimalAiCollider::AnimalAttack);
}

}  // namespace mm
