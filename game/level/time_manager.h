#pragma once
// The level clock: counts the granted time down, shows it on the objective dialogue and the running
// clock, and fails the level once less than a second is left. Its start clears the result flags.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Text;

class TimeManager : public Component {
 public:
  // Seconds left at which the low-time caption is said.
  static constexpr float kLowTime = 10;

  float timer = 0;
  int minutes = 0;
  int seconds = 0;
  Handle<Text> timerText;
  Handle<Text> timeTextObjectiveDialogue;

  void OnStart() override;
  void OnFrame() override;

 private:
  void SplitTimer(float left);
};

}  // namespace mm
