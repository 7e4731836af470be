/*
 * Polls the named buttons every frame and turns them into paired press and release calls on the
 * player's controls. The handle in pressedOn_ is both the record that a press was taken and the
 * address for its release, so a button pressed while no controls are found gets no release.
 * OnDisable hands out the releases still owed.
 */
#include "game/player/action_buttons.h"

#include "game/buttons/player_ui_controller.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace mm {
namespace {

struct Action {
  const char* button;
  void (PlayerUIController::*press)();
  void (PlayerUIController::*release)();
};

// Row i belongs to slot i of pressedOn_, and kActionCount sizes both; raised without a new row, it
// would leave null pointers to call.
constexpr std::array<Action, ActionButtons::kActionCount> kActions = {{
    {"Fire", &PlayerUIController::FirePressed, &PlayerUIController::FireReleased},
    {"Zoom", &PlayerUIController::ZoomPressed, &PlayerUIController::ZoomReleased},
    {"Run", &PlayerUIController::RunPressed, &PlayerUIController::RunReleased},
    {"Jump", &PlayerUIController::JumpPressed, &PlayerUIController::JumpUnPressed},
    {"GunChange", &PlayerUIController::GunChangePressed, &PlayerUIController::GunChangeReleased},
}};

}  // namespace

void ActionButtons::OnFrame() {
  for (size_t i = 0; i < kActions.size(); ++i) {
    const Action& a = kActions[i];
    if (Input::GetButtonDown(a.button) && !pressedOn_[i]) {
      if (PlayerUIController* controls = FindComponent<PlayerUIController>()) {
        pressedOn_[i] = controls->Self<PlayerUIController>();
        (controls->*a.press)();
      }
    }
    // Asks whether the button is up, not whether it went up this frame, so an owed release is paid
    // even if that frame was missed.
    if (!Input::GetButton(a.button))
      if (PlayerUIController* controls = pressedOn_[i].Get()) {
        // Emptied before the call, so a release that ends up in OnDisable cannot be sent twice.
        pressedOn_[i].Reset();
        (controls->*a.release)();
      }
  }
}

void ActionButtons::OnDisable() {
  for (size_t i = 0; i < kActions.size(); ++i)
    if (PlayerUIController* controls = pressedOn_[i].Get()) {
      pressedOn_[i].Reset();
      (controls->*kActions[i].release)();
    }
}

MM_REGISTER(ActionButtons) {}

}  // namespace mm
