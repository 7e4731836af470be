#pragma once
// Turns its own object (a weapon rig) with the look input as the view does, about the camera's
// starting yaw, with yaw limits wide enough to turn freely and no stored sensitivity.
#include "game/body/look_component.h"

namespace mm {

class GunRotation : public LookComponent {
 public:
  GunRotation() {
    minimumX = -360;
    maximumX = 360;
  }

  void OnStart() override;
  void OnFrame() override { Turn(); }
};

}  // namespace mm
