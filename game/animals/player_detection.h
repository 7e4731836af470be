#pragma once
// A trigger volume of an animal: while the player stays inside, the animal follows it (and, in a volume
// tagged "AttackingCollider", attacks it); leaving clears the flag. Each volume raises the game
// screen's alert the first time the player is inside it.
#include "platform/engine/component.h"

namespace mm {

class AnimalAiCollider;

class PlayerDetection : public Component {
 public:
  bool once = false;

  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  bool IsAttackVolume() const;
  AnimalAiCollider* Animal() const;
};

}  // namespace mm
