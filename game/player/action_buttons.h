#pragma once
// The player's action buttons of the keyboard, mouse and pad ("Fire", "Zoom", "Run", "Jump",
// "GunChange") work the same operations of the player's controls as the on-screen buttons, so both
// reach the kit by the same road. A press counts only while the on-screen controls are shown; its
// release always goes to the controls that took the press, so nothing stays held.
#include <array>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class PlayerUIController;

class ActionButtons : public Component {
 public:
  static constexpr size_t kActionCount = 5;

  void OnFrame() override;
  void OnDisable() override;

 private:
  std::array<Handle<PlayerUIController>, kActionCount> pressedOn_;
};

}  // namespace mm
