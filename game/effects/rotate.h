#pragma once
// Spins its object: `rotateDirection` degrees a second about its own axes, times `speed`.
#include "platform/core/math.h"
#include "platform/engine/component.h"

namespace mm {

class Rotate : public Component {
 public:
  float speed = 0;
  Vec3 rotateDirection;

  void OnFrame() override;
};

}  // namespace mm
