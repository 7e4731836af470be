#pragma once
// What is left of a soldier: the body tips over away from the player as its fall clip folds the limbs,
// lies a while, then goes.
#include "platform/engine/component.h"

namespace mm {

class DeadBody : public Component {
 public:
  // Seconds before the body is removed.
  float removeAfter = 6;
  // How hard the body tips over, as an angular impulse.
  float topple = 120;

  void OnStart() override;
};

}  // namespace mm
