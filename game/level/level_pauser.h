#pragma once
// Pauses a level in play as the pause button does, when the player turns to another window (a game left
// running behind the player's back loses them the level) or presses a pad's pause button. A frozen
// level (its objective, the pause itself, a result screen) stays as it is.
#include "platform/engine/component.h"

namespace mm {

class LevelPauser : public Component {
 public:
  static constexpr const char* kPauseButton = "Pause";
  void OnFrame() override;
};

}  // namespace mm
