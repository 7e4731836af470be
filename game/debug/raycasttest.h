#pragma once
// A debugging aid: every frame it casts a 20-unit ray along its object's forward direction, logs the
// name of what the ray hits and draws the ray in green.
#include "platform/engine/component.h"

namespace mm {

class raycasttest : public Component {
 public:
  void OnFrame() override;
};

}  // namespace mm
