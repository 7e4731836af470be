#include "game/level/time_manager.h"

#include <algorithm>
#include <string>

#include "game/state/captions.h"
#include "game/state/constants.h"
#include "game/state/level_session.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"

namespace mm {

void TimeManager::OnStart() {
  timer = Constants::time;
  SplitTimer(timer);
  if (timeTextObjectiveDialogue)
    timeTextObjectiveDialogue->text =
        std::to_string(minutes) + ":" + std::to_string(seconds) + (seconds != 0 ? " min." : "0 min.");
  LevelSession::ClearOutcome();
}

void TimeManager::OnFrame() {
  if (!Constants::GameFailed && !Constants::timeUp) {
    // Never below 0: a long frame must still end on 0 : 0 and fail the level, not run on negative.
    const float before = timer;
    timer = std::max(0.0f, timer - Time::Delta());
    if (before > kLowTime && timer <= kLowTime) Captions::Say(CaptionCue::LowTime);
    SplitTimer(timer);
  }
  if (!Constants::timeUp && minutes == 0 && seconds == 0 && !Constants::GameCompleted) {
    LevelSession::TimeRanOut();
  }
  if (timerText) timerText->text = std::to_string(minutes) + " : " + std::to_string(seconds);
}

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
}

}  // namespace mm
