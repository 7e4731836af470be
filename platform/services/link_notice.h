#pragma once
// The line that tells the player a link could not be opened, for a few seconds.
#include "platform/services/timed_notice.h"

namespace mm {

class LinkNotice : public TimedNotice {
 public:
  static constexpr float kShownFor = 3.0f;

  static void Show();

 private:
  float Lifetime() const override { return kShownFor; }
};

}  // namespace mm
