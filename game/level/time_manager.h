#pragma once
// The level clock: counts the granted time down, shows it on the objective dialogue and the running
// clock, and fails the level once less than a second is left. Its start clears the result flags.
// In the last seconds the running clock turns red and beeps once a second, so time running out is
// never a surprise; once the last target is down it neither beeps nor says time is low.
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

struct LevelCompleted;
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
  float warningSeconds = kLowTime;
  Color warningColor{1.0f, 0.22f, 0.18f, 1.0f};
  AudioClipRef beep;  // on the object's own audio source

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void SplitTimer(float left);
  void Warn();
  void LevelWon(const LevelCompleted&);

  Color calmColor_ = Color::White();
  int lastBeep_ = -1;
  // The level was won: the clock still runs to the result screen, but as news it is over.
  bool won_ = false;
};

}  // namespace mm
