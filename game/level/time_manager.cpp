/*
 * Each frame takes the elapsed time off the clock, splits the rest into whole minutes and seconds,
 * and from these decides the failure, the running text and the warning. OnStart has to come first,
 * since it loads the granted time. A win arrives through the completed event and only quiets the
 * caption and the beep; the countdown itself goes on.
 */
#include "game/level/time_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/state/captions.h"
#include "game/state/constants.h"
#include "game/state/level_session.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/ui/strings.h"
#include "platform/ui/text.h"

namespace mm {
namespace {
const TextKey kMinutes{"game.minutes"};
}  // namespace

void TimeManager::OnEnable() { LevelSession::completed.Subscribe(*this, &TimeManager::LevelWon); }

void TimeManager::OnDisable() { LevelSession::completed.Unsubscribe(*this); }

void TimeManager::LevelWon(const LevelCompleted&) { won_ = true; }

void TimeManager::OnStart() {
  timer = Constants::time;
  SplitTimer(timer);
  if (timeTextObjectiveDialogue)
    timeTextObjectiveDialogue->text = kMinutes.Format(
        {{"minutes", std::to_string(minutes)}, {"seconds", seconds != 0 ? std::to_string(seconds) : "00"}});
  LevelSession::ClearOutcome();
  // Taken before Warn first paints the text, so the clock keeps its own colour until time is low.
  if (timerText) calmColor_ = timerText->color;
}

void TimeManager::OnFrame() {
  if (!Constants::GameFailed && !Constants::timeUp) {
    // Never below 0: a long frame must still end on 0 : 0 and fail the level, not run on negative.
    const float before = timer;
    timer = std::max(0.0f, timer - Time::Delta());
    // Tests the crossing, not just a low value, so it is said once: 10.01 to 9.99 triggers it,
    // 9.99 to 9.97 does not. A level granted 10 seconds or less never crosses.
    if (before > kLowTime && timer <= kLowTime && !won_) Captions::Say(CaptionCue::LowTime);
    SplitTimer(timer);
  }
  if (!Constants::timeUp && minutes == 0 && seconds == 0 && !Constants::GameCompleted) {
    LevelSession::TimeRanOut();
  }
  if (timerText) timerText->text = std::to_string(minutes) + " : " + std::to_string(seconds);
  Warn();
}

void TimeManager::Warn() {
  const bool low = timer <= warningSeconds;
  if (timerText) timerText->color = low ? warningColor : calmColor_;
  const bool running =
      !won_ && !Constants::GameFailed && !Constants::timeUp && !Constants::GameCompleted && Time::Delta() > 0;
  // Rounded up, so 3.4 counts as second 4; lastBeep_ then keeps the following frames quiet until
  // the timer reaches 3.0.
  const int second = static_cast<int>(std::ceil(timer));
  if (!low || !running || second < 1 || second == lastBeep_) return;
  lastBeep_ = second;
  if (AudioSource* source = object().GetComponent<AudioSource>(); source && beep) source->PlayOneShot(beep);
}

// Drops the fraction: 125.7 becomes 2 minutes 5 seconds, and anything under 1 becomes 0 : 0, which
// OnFrame takes as time up.
void TimeManager::SplitTimer(float left) {
  const int whole = static_cast<int>(left);
  minutes = whole / 60;
  seconds = whole % 60;
}

MM_REGISTER(TimeManager) {
  type.Field("timer", &TimeManager::timer);
  type.Field("minutes", &TimeManager::minutes);
  type.Field("seconds", &TimeManager::seconds);
  type.Field("timerText", &TimeManager::timerText);
  type.Field("timeTextObjectiveDialogue", &TimeManager::timeTextObjectiveDialogue);
  type.Field("warningSeconds", &TimeManager::warningSeconds);
  type.Field("warningColor", &TimeManager::warningColor);
  type.Field("beep", &TimeManager::beep);
}

}  // namespace mm
