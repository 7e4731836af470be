#pragma once
// What the player must know and cannot be asked about in the middle of play (progress that cannot be
// saved): a panel above everything at the foot of the screen, for some seconds of real time, across
// scene loads. A new notice replaces the one showing.
#include "platform/engine/component.h"
#include "platform/prefs/prefs.h"

namespace mm {

class TextKey;

class PlayerNotice : public Component {
 public:
  static constexpr float kShownFor = 10.0f;

  static void Show(SaveProblem problem);
  // The line shown for each problem, in the player's language.
  static const TextKey& TextOf(SaveProblem problem);
  void OnFrame() override;

 private:
  float shownFor_ = 0;
};

}  // namespace mm
