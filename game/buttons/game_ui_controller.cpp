/*
 * Button presses come in as named operations and go out as events without arguments. The component
 * keeps no state, so the effect of a press lies wholly with the event's listeners.
 */
#include "game/buttons/game_ui_controller.h"

#include "game/state/event_manager.h"
#include "platform/engine/object.h"

namespace mm {

void GameUIController::GamePaused() { EventManager::GamePaused.Raise(); }
void GameUIController::GameFailed() { EventManager::GameFailed.Raise(); }
// Raises the same event as GameFailed, so a listener cannot tell which of the two operations was
// used.
void GameUIController::RaiseGameFailedAsCompleted() { EventManager::GameFailed.Raise(); }
void GameUIController::Resume() { EventManager::Resume.Raise(); }
void GameUIController::Home() { EventManager::Home.Raise(); }
void GameUIController::Restart() { EventManager::Restart.Raise(); }
void GameUIController::Next() { EventManager::Next.Raise(); }
void GameUIController::OK() { EventManager::OK.Raise(); }
void GameUIController::RateUs() { EventManager::RateUs.Raise(); }

// The registered name has a leading underscore that the class name lacks; renaming the class does
// not change it.
MM_REGISTER_AS(GameUIController, "_GameUIController") {
  type.Op("GamePaused", &GameUIController::GamePaused);
  type.Op("GameFailed", &GameUIController::GameFailed);
  type.Op("GameCompleted", &GameUIController::RaiseGameFailedAsCompleted);
  type.Op("Resume", &GameUIController::Resume);
  type.Op("Home", &GameUIController::Home);
  type.Op("Restart", &GameUIController::Restart);
  type.Op("Next", &GameUIController::Next);
  type.Op("OK", &GameUIController::OK);
  type.Op("RateUs", &GameUIController::RateUs);
}

}  // namespace mm
