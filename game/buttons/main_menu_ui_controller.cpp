/*
 * Passes the menu's button presses on as events and keeps no state of its own.
 */
#include "game/buttons/main_menu_ui_controller.h"

#include "game/state/event_manager.h"
#include "platform/engine/object.h"

namespace mm {

// Play shares the Next event with the game screen's Next button, so a listener to that event hears
// both.
void MainMenuUIController::Play() { EventManager::Next.Raise(); }
void MainMenuUIController::MoreApps() { EventManager::MoreApps.Raise(); }
void MainMenuUIController::RateUs() { EventManager::RateUs.Raise(); }
void MainMenuUIController::Yes() { EventManager::Yes.Raise(); }
void MainMenuUIController::No() { EventManager::No.Raise(); }
void MainMenuUIController::Exitbtn() { EventManager::Exit.Raise(); }

MM_REGISTER(MainMenuUIController) {
  type.Op("Play", &MainMenuUIController::Play);
  type.Op("MoreApps", &MainMenuUIController::MoreApps);
  type.Op("RateUs", &MainMenuUIController::RateUs);
  type.Op("Yes", &MainMenuUIController::Yes);
  type.Op("No", &MainMenuUIController::No);
  // The operation keeps the method's spelling, while the event it raises is called Exit.
  type.Op("Exitbtn", &MainMenuUIController::Exitbtn);
}

}  // namespace mm
