#pragma once
// The weapon shop's buttons: each raises a hub event. The device back key goes one scene back in the
// build order.
#include "platform/engine/component.h"

namespace mm {

class UIController : public Component {
 public:
  void NextGun();
  void PrevGun();
  void PistolsSelect();
  void SniperSelect();
  void RiflesSelect();
  void NextWeaponSelection();
  void buyClick();
  void Back();

  void OnFrame() override;
};

}  // namespace mm
