#pragma once
// An animal that decides from its trigger volumes: `follow` while the player is inside its detection
// volume, `attack` inside its attack volume (set by PlayerDetection). An attacker chases a followed
// player and bites in its attack volume; any other animal runs about while followed and idles
// otherwise. A hurt animal chases unless it is biting; a dead one stands.
#include "game/animals/animal_behaviour.h"

namespace mm {

class AnimalAiCollider : public AnimalBehaviour {
 public:
  float damagePower = 0;
  bool follow = false;
  bool attack = false;
  bool once = false;

  AnimalAiCollider() { nextAttack = 3; }

  void OnPhysicsStep() override;
  // One bite attempt: a bite of `damagePower`, with its clip, when the clock allows.
  void AnimalAttack();
};

}  // namespace mm
