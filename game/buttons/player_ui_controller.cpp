/*
 * Touches on the controls become events, with press and release raised separately for fire, zoom,
 * run, gun change and jump. Nothing here remembers what is held down, so a listener that tracks a
 * held control has to hear both events of the pair.
 */
#include "game/buttons/player_ui_controller.h"

#include "game/state/event_manager.h"
#include "platform/engine/object.h"

namespace mm {

void PlayerUIController::FirePressed() { EventManager::FirePressed.Raise(); }
void PlayerUIController::FireReleased() { EventManager::FireReleased.Raise(); }
void PlayerUIController::ZoomPressed() { EventManager::ZoomPressed.Raise(); }
void PlayerUIController::ZoomReleased() { EventManager::ZoomReleased.Raise(); }
void PlayerUIController::RunPressed() { EventManager::RunPressed.Raise(); }
void PlayerUIController::RunReleased() { EventManager::RunReleased.Raise(); }
void PlayerUIController::GunChangePressed() { EventManager::GunChangePressed.Raise(); }
void PlayerUIController::GunChangeReleased() { EventManager::GunChangeReleased.Raise(); }
void PlayerUIController::JumpPressed() { EventManager::JumpPressed.Raise(); }
void PlayerUIController::JumpUnPressed() { EventManager::JumpUnPressed.Raise(); }
// The event carries no value, so a listener has to read the new zoom from elsewhere.
void PlayerUIController::ZoomValueChange() { EventManager::ZoomValueChange.Raise(); }

// The argument is used up here; listeners to Reload do not receive it.
void PlayerUIController::Reload(int i) {
  if (i == 0) EventManager::Reload.Raise();
}

// Both are raised without checking whether anything has changed, so their listeners run every
// frame and should stay cheap.
void PlayerUIController::OnFrame() {
  EventManager::PlayerHealth.Raise();
  EventManager::AmmoCount.Raise();
}

MM_REGISTER_AS(PlayerUIController, "_PlayerUIController") {
  type.Op("FirePressed", &PlayerUIController::FirePressed);
  type.Op("FireReleased", &PlayerUIController::FireReleased);
  type.Op("ZoomPressed", &PlayerUIController::ZoomPressed);
  type.Op("ZoomReleased", &PlayerUIController::ZoomReleased);
  type.Op("RunPressed", &PlayerUIController::RunPressed);
  type.Op("RunReleased", &PlayerUIController::RunReleased);
  type.Op("GunChangePressed", &PlayerUIController::GunChangePressed);
  type.Op("GunChangeReleased", &PlayerUIController::GunChangeReleased);
  type.Op("JumpPressed", &PlayerUIController::JumpPressed);
  // The release of jump is spelled JumpUnPressed, unlike the Released of the other pairs, in
  // method, event and operation alike.
  type.Op("JumpUnPressed", &PlayerUIController::JumpUnPressed);
  type.Op("ZoomValueChange", &PlayerUIController::ZoomValueChange);
  type.Op("Reload", &PlayerUIController::Reload);
}

}  // namespace mm
