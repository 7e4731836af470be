/*
 * Each physics step turns the animal's flags and its distance to the player into movement and a
 * clip. The checks run in sequence rather than as exclusive cases, so a later one can override
 * what an earlier one set.
 */
#include "game/animals/animal_ai.h"

#include "platform/core/log.h"
#include "platform/engine/object.h"

namespace mm {
namespace {

constexpr float kNear = 20;
constexpr float kWanderSpeed = 2;
constexpr float kBite = 3;

}  // namespace

void AnimalAi::OnPhysicsStep() {
  const bool idled = Idle(!animalDie && !wasHit && distanceToPlayer >= kNear);
  if (animalDie) StopAgent();
  if (wasHit && !animalDie) {
    Chase();
    Play(runAnim);
  }
  if (AttackAbleAnimal && !animalDie) {
    Log::Info("hi");
    if (distanceToPlayer < kNear && distanceToPlayer > minDistanceToPlayer) {
      Chase();
      Play(runAnim);
    }
    // Comes after both chases, so a hurt attacker at distance 2 or less ends the step stopped and
    // biting.
    if (distanceToPlayer <= minDistanceToPlayer) {
      StopAgent();
      AnimalAttack();
    }
    return;
  }
  if (animalDie) return;
  if (distanceToPlayer < kNear)
    Wander(kWanderSpeed);
  else if (!idled)
    Play(idleAnim);
}

void AnimalAi::AnimalAttack() {
  // Called on every step in range, so the clip restarts only once it has ended; the bite below
  // keeps its own timing.
  if (!IsPlaying(attack2Anim)) {
    Log::Info("hi");
    Play(attack2Anim);
  }
  if (BiteIsDue()) Bite(kBite, attackRate);
}

MM_REGISTER(AnimalAi) {
  RegisterAnimalFields(type);
  type.Field("distanceToPlayer", &AnimalAi::distanceToPlayer);
  type.Field("minDistanceToPlayer", &AnimalAi::minDistanceToPlayer);
  type.Op("AnimalAttack", &AnimalAi::AnimalAttack);
}

}  // namespace mm
