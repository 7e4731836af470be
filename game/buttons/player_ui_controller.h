#pragma once
// The player's on-screen controls: each raises a hub event; every frame step (also at time scale 0)
// asks the HUD to refresh health and then ammunition.
#include "platform/engine/component.h"

namespace mm {

class PlayerUIController : public Component {
 public:
  void FirePressed();
  void FireReleased();
  void ZoomPressed();
  void ZoomReleased();
  void RunPressed();
  void RunReleased();
  void GunChangePressed();
  void GunChangeReleased();
  void JumpPressed();
  void JumpUnPressed();
  void ZoomValueChange();
  // Raises Reload for 0 only; other values do nothing.
  void Reload(int i);

  void OnFrame() override;
};

}  // namespace mm
