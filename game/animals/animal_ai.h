#pragma once
// An animal that decides from a distance to the player that the scene sets (`distanceToPlayer`, never
// measured): within 20 m it runs about, or, when it attacks, chases the player and bites within
// `minDistanceToPlayer`; farther away it idles. A hurt animal chases; a dead one stands.
#include "game/animals/animal_behaviour.h"

namespace mm {

class AnimalAi : public AnimalBehaviour {
 public:
  float distanceToPlayer = 0;
  float minDistanceToPlayer = 2;

  void OnPhysicsStep() override;
  // One bite attempt: the bite clip, and a bite of 3 when the clock allows.
  void AnimalAttack();
};

}  // namespace mm
