/*
 * Turns the main menu's operations into events: each method raises one event of _EventManager and
 * keeps no state, so the outcome is up to that event's handlers. The registration makes the
 * methods callable by name; a string changed there no longer matches callers using the old one.
 */
#include "game/state/main_menu_ui_controller.h"

#include "game/state/event_manager.h"
#include "platform/engine/object.h"

namespace mm {

void MainMenuUIController::Play() { _EventManager::Next.Raise(); }
void MainMenuUIController::MoreApps() { _EventManager::MoreApps.Raise(); }
void MainMenuUIController::RateUs() { _EventManager::RateUs.Raise(); }
void MainMenuUIController::Yes() { _EventManager::Yes.Raise(); }
void MainMenuUIController::No() { _EventManager::No.Raise(); }
void MainMenuUIController::Exitbtn() { _EventManager::Exit.Raise(); }

MM_REGISTER(MainMenuUIController) {
  type.Op("Play", &MainMenuUIController::Play);
  type.Op("MoreApps", &MainMenuUIController::MoreApps);
  type.Op("RateUs", &MainMenuUIController::RateUs);
  type.Op("Yes", &MainMenuUIController::Yes);
  type.Op("No", &MainMenuUIController::No);
  type.Op("Exitbtn", &MainMenuUIController::Exitbtn);
}

}  // namespace mm
