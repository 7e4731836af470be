#pragma once
// The mode screen: a mode button stores its mode in the game state and opens the level screen.
#include <string>

#include "platform/engine/component.h"

namespace mm {

class ModeSelection : public Component {
 public:
  void ModeSelect(std::string mode);
  void Back();

  void OnFrame() override;
};

}  // namespace mm
