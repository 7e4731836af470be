/*
 * The shop's buttons are passed on as events and no state is kept, while the device back key is
 * polled every frame and changes the scene directly.
 */
#include "game/buttons/ui_controller.h"

#include "game/buttons/back_key.h"
#include "game/state/event_manager.h"
#include "platform/engine/object.h"

namespace mm {

void UIController::NextGun() { EventManager::NextGun.Raise(); }
void UIController::PrevGun() { EventManager::PrevGun.Raise(); }
void UIController::PistolsSelect() { EventManager::PistolsSelect.Raise(); }
void UIController::SniperSelect() { EventManager::SniperSelect.Raise(); }
void UIController::RiflesSelect() { EventManager::RiflesSelect.Raise(); }
void UIController::NextWeaponSelection() { EventManager::NextWeaponSelection.Raise(); }
// The lower-case first letter is shared by the method, the event and the operation's name.
void UIController::buyClick() { EventManager::buyClick.Raise(); }
void UIController::Back() { EventManager::Back.Raise(); }

// This path does not raise the Back event, so work that a listener does on Back is not triggered
// by the key.
void UIController::OnFrame() { GoBackOnBackKey(); }

MM_REGISTER_AS(UIController, "_UIController") {
  type.Op("NextGun", &UIController::NextGun);
  type.Op("PrevGun", &UIController::PrevGun);
  type.Op("PistolsSelect", &UIController::PistolsSelect);
  type.Op("SniperSelect", &UIController::SniperSelect);
  type.Op("RiflesSelect", &UIController::RiflesSelect);
  type.Op("NextWeaponSelection", &UIController::NextWeaponSelection);
  type.Op("buyClick", &UIController::buyClick);
  type.Op("Back", &UIController::Back);
}

}  // namespace mm
