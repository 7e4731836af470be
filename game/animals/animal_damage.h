#pragma once
// An animal's life and death: damage wakes its behaviour (it chases), and at no life left it falls,
// pays its reward, counts when it is one of the level's targets, cries and is gone 3 seconds later.
// A dying animal takes no more damage, so it pays and counts once.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Animation;

class AnimalDamage : public Component {
 public:
  float animalLife = 100;
  std::string dieAnim = "die";
  int animalKillReward = 0;
  bool targetKilling = false;
  Handle<Animation> anim;

  void AnimalDamaged(float damageAmount);
  void AnimalDie();
  void GameCompleted();

  bool IsDying() const { return dying_; }

  void OnStart() override;

 private:
  bool dying_ = false;
};

}  // namespace mm
