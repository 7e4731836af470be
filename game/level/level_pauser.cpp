/*
 * Polls focus and the pause button each frame and raises GamePaused, but only while the time scale
 * is above zero.
 */
#include "game/level/level_pauser.h"

#include "game/state/event_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/input/input.h"

namespace mm {

void LevelPauser::OnFrame() {
  bool asked = Input::FocusLost() || Input::GetButtonDown(kPauseButton);
  if (asked && Time::Scale() > 0) EventManager::GamePaused.Raise();
}

MM_REGISTER(LevelPauser) {}

}  // namespace mm
