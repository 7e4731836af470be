#pragma once
// A level in play pauses when the player turns to another window, as the back key pauses it: a game
// left running behind the player's back loses them the level. A frozen level (its objective, the
// pause, a result screen) stays as it is.
#include "platform/engine/component.h"

namespace mm {

class PauseOnFocusLoss : public Component {
 public:
  void OnFrame() override;
};

}  // namespace mm
