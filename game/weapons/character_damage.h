#pragma once
// A character of the kit (an enemy soldier): its hit points, the damage it takes and its death. A
// death by damage counts as a target brought down, pays the player 50 to 99 coins and asks for another
// enemy; the character then dies as the kit's characters do. A dead character takes no more damage,
// so each one counts and pays once.
#include "platform/engine/component.h"
#include "platform/engine/field_codec.h"

namespace mm {

class CharacterDamage : public Component {
 public:
  float hitPoints = 100;
  // Left where the character fell (its body), when set.
  TemplateRef deadReplacement;

  bool IsDead() const { return dead_ || hitPoints <= 0; }
  // Lowers the hit points, never below 0, while they are above 0; at 0 the character has been killed.
  void ApplyDamage(float damage);
  // The kit's death: the body takes the character's place. It counts nothing by itself (a shot to the
  // head kills this way) and happens once.
  void Die();

 private:
  bool dead_ = false;
};

}  // namespace mm
