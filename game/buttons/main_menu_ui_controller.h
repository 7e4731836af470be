#pragma once
// The main menu's buttons: each raises a hub event that the menu's manager handles.
#include "platform/engine/component.h"

namespace mm {

class MainMenuUIController : public Component {
 public:
  void Play();
  void MoreApps();
  void RateUs();
  void Yes();
  void No();
  void Exitbtn();
};

}  // namespace mm
