#pragma once
// What the player must know and cannot be asked about in the middle of play (progress that cannot be
// saved), for some seconds.
#include "platform/prefs/prefs.h"
#include "platform/services/timed_notice.h"

namespace mm {

class TextKey;

class PlayerNotice : public TimedNotice {
 public:
  static constexpr float kShownFor = 10.0f;

  static void Show(SaveProblem problem);
  // The line shown for each problem, in the player's language.
  static const TextKey& TextOf(SaveProblem problem);

 private:
  float Lifetime() const override { return kShownFor; }
};

}  // namespace mm
