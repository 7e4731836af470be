/*
 * Checks each frame for lost focus and raises GamePaused, provided the time scale shows the level
 * running.
 */
#include "game/level/pause_on_focus_loss.h"

#include "game/state/event_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/input/input.h"

namespace mm {

void PauseOnFocusLoss::OnFrame() {
  if (Input::FocusLost() && Time::Scale() > 0) EventManager::GamePaused.Raise();
}

MM_REGISTER(PauseOnFocusLoss) {}

}  // namespace mm
