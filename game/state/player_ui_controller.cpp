/*
 * Passes the player's controls on as events of _EventManager, without holding any state of its
 * own. The press and release methods each raise their one event when called by their registered
 * name, while OnFrame raises the health and ammo events unasked. What a control does is therefore
 * decided by the handlers of its event.
 */
#include "game/state/player_ui_controller.h"

#include "game/state/event_manager.h"
#include "platform/engine/object.h"

namespace mm {

void _PlayerUIController::FirePressed() { _EventManager::FirePressed.Raise(); }
void _PlayerUIController::FireReleased() { _EventManager::FireReleased.Raise(); }
void _PlayerUIController::ZoomPressed() { _EventManager::ZoomPressed.Raise(); }
void _PlayerUIController::ZoomReleased() { _EventManager::ZoomReleased.Raise(); }
void _PlayerUIController::RunPressed() { _EventManager::RunPressed.Raise(); }
void _PlayerUIController::RunReleased() { _EventManager::RunReleased.Raise(); }
void _PlayerUIController::GunChangePressed() { _EventManager::GunChangePressed.Raise(); }
void _PlayerUIController::GunChangeReleased() { _EventManager::GunChangeReleased.Raise(); }
void _PlayerUIController::JumpPressed() { _EventManager::JumpPressed.Raise(); }
void _PlayerUIController::JumpUnPressed() { _EventManager::JumpUnPressed.Raise(); }
void _PlayerUIController::ZoomValueChange() { _EventManager::ZoomValueChange.Raise(); }

// Only 0 raises the event; a call with another number does nothing.
void _PlayerUIController::Reload(int i) {
  if (i == 0) _EventManager::Reload.Raise();
}

// Both events go out each frame whether or not the values changed, so their handlers need to be
// cheap and fit to run repeatedly.
void _PlayerUIController::OnFrame() {
  _EventManager::PlayerHealth.Raise();
  _EventManager::AmmoCount.Raise();
}

// Callers find the operations by these strings, so a renamed method should keep its string.
// OnFrame is not among them.
MM_REGISTER(_PlayerUIController) {
  type.Op("FirePressed", &_PlayerUIController::FirePressed);
  type.Op("FireReleased", &_PlayerUIController::FireReleased);
  type.Op("ZoomPressed", &_PlayerUIController::ZoomPressed);
  type.Op("ZoomReleased", &_PlayerUIController::ZoomReleased);
  type.Op("RunPressed", &_PlayerUIController::RunPressed);
  type.Op("RunReleased", &_PlayerUIController::RunReleased);
  type.Op("GunChangePressed", &_PlayerUIController::GunChangePressed);
  type.Op("GunChangeReleased", &_PlayerUIController::GunChangeReleased);
  type.Op("JumpPressed", &_PlayerUIController::JumpPressed);
  type.Op("JumpUnPressed", &_PlayerUIController::JumpUnPressed);
  type.Op("ZoomValueChange", &_PlayerUIController::ZoomValueChange);
  type.Op("Reload", &_PlayerUIController::Reload);
}

}  // namespace mm
