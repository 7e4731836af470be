/*
 * Gives screen buttons and other callers by name a set of parameterless operations that raise
 * events on the process-wide hub. It keeps no state and checks nothing: the subscribed handlers
 * run before the call returns, and what happens next is up to them.
 */
#include "game/state/game_ui_controller.h"

#include "game/state/event_manager.h"
#include "platform/engine/object.h"

namespace mm {

void _GameUIController::GamePaused() { _EventManager::GamePaused.Raise(); }
void _GameUIController::GameFailed() { _EventManager::GameFailed.Raise(); }
void _GameUIController::GameCompleted() { _EventManager::GameFailed.Raise(); }
void _GameUIController::Resume() { _EventManager::Resume.Raise(); }
void _GameUIController::Home() { _EventManager::Home.Raise(); }
void _GameUIController::Restart() { _EventManager::Restart.Raise(); }
void _GameUIController::Next() { _EventManager::Next.Raise(); }
void _GameUIController::OK() { _EventManager::OK.Raise(); }
void _GameUIController::RateUs() { _EventManager::RateUs.Raise(); }

// An operation is found by the string given here, so renaming one breaks the bindings that use the
// old name.
MM_REGISTER(_GameUIController) {
  type.Op("GamePaused", &_GameUIController::GamePaused);
  type.Op("GameFailed", &_GameUIController::GameFailed);
  type.Op("GameCompleted", &_GameUIController::GameCompleted);
  type.Op("Resume", &_GameUIController::Resume);
  type.Op("Home", &_GameUIController::Home);
  type.Op("Restart", &_GameUIController::Restart);
  type.Op("Next", &_GameUIController::Next);
  type.Op("OK", &_GameUIController::OK);
  type.Op("RateUs", &_GameUIController::RateUs);
}

}  // namespace mm
