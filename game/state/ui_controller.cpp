/*
 * Raises the weapon selection and shop events of _EventManager when its operations are called by
 * name, and handles the Escape key itself. The operations hold no state and leave the work to the
 * events' handlers.
 */
#include "game/state/ui_controller.h"

#include "game/state/event_manager.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace mm {

void _UIController::NextGun() { _EventManager::NextGun.Raise(); }
void _UIController::PrevGun() { _EventManager::PrevGun.Raise(); }
void _UIController::PistolsSelect() { _EventManager::PistolsSelect.Raise(); }
void _UIController::SniperSelect() { _EventManager::SniperSelect.Raise(); }
void _UIController::RiflesSelect() { _EventManager::RiflesSelect.Raise(); }
void _UIController::NextWeaponSelection() { _EventManager::NextWeaponSelection.Raise(); }
void _UIController::buyClick() { _EventManager::buyClick.Raise(); }
void _UIController::Back() { _EventManager::Back.Raise(); }

// Escape steps back in build order, not through the scenes actually visited: from build index 3 it
// loads 2. It does not raise the Back event, so handlers of Back don't run.
void _UIController::OnFrame() {
  // At the first scene of the build order there is none before; the load refuses with a log line.
  if (Input::GetKeyDown(KeyCode::Escape)) Engine::Get().LoadScene(Engine::Get().ActiveScene().buildIndex() - 1);
}

MM_REGISTER(_UIController) {
  type.Op("NextGun", &_UIController::NextGun);
  type.Op("PrevGun", &_UIController::PrevGun);
  type.Op("PistolsSelect", &_UIController::PistolsSelect);
  type.Op("SniperSelect", &_UIController::SniperSelect);
  type.Op("RiflesSelect", &_UIController::RiflesSelect);
  type.Op("NextWeaponSelection", &_UIController::NextWeaponSelection);
  type.Op("buyClick", &_UIController::buyClick);
  type.Op("Back", &_UIController::Back);
}

}  // namespace mm
