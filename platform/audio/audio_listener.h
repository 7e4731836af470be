#pragma once
// Where the game is heard from (on the main camera). With none enabled nothing is heard.
#include "platform/engine/component.h"

namespace mm {

class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace mm
