#pragma once
// The line that tells the player a link could not be opened: a strip above everything near the bottom of the
// screen, for a few seconds of real time, across scene loads. A new notice replaces the one showing.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class LinkNotice : public Component {
 public:
  static constexpr float kShownFor = 3.0f;

  static void Show();
  void OnFrame() override;

 private:
  float shownFor_ = 0;
};

}  // namespace mm
