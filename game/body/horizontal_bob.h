#pragma once
// The view's sway from foot to foot while walking: writes the camera's dampOriginX every frame.
#include "game/body/view_bob.h"

namespace mm {

class HorizontalBob : public ViewBob {
 public:
  float sideAmount = 0.03f;  // metres to each side, once per stride

  void OnStart() override { FindParts(); }
  void OnFrame() override;
};

}  // namespace mm
