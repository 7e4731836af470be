#include <string>

#include "game/ads/ads_manager.h"
#include "game/body/ironsights.h"
#include "game/level/game_screen_parts.h"
#include "game/level/game_ui_manager.h"
#include "game/level/time_manager.h"
#include "game/state/constants.h"
#include "game/state/level_session.h"
#include "game/state/level_shots.h"
#include "game/state/level_stars.h"
#include "game/state/mode_rules.h"
#include "game/state/reward_texts.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/analytics.h"

// The game screen's failed, time-up and completed screens with the reward and the next level opened,
// the rate-us dialogue, and the buttons that leave a finished level.
namespace mm {

using namespace game_screen;

// ---- results

bool GameUIManager::CompletionPendingOrShown() const { return completed_ != Outcome::None || Constants::GameCompleted; }

void GameUIManager::GameFailed() {
  // Failures repeat (every frame at zero health): one screen per level, never over a won level.
  if (failed_ != Outcome::None || CompletionPendingOrShown()) return;
  failed_ = Outcome::Pending;
  StartRoutine(FailedRoutine());
}

void GameUIManager::KeepFailureCause(const LevelFailed& failure) { failureCause_ = failure.cause; }

Routine GameUIManager::FailedRoutine() {
  co_await Wait(2);
  // The last target may have fallen during the wait.
  if (CompletionPendingOrShown()) {
    failed_ = Outcome::None;
    co_return;
  }
  failed_ = Outcome::Shown;
  LeaveTheScope();
  SetControlsShown(false);
  allSoundOff();
  SetActive(Constants::timeUp ? timeUpDialogue : GameFailedDialogue, true);
  const std::string message = Constants::failureMessage + "...";
  SetText(gameoverText, message);
  SetText(timeUpText, message);
  LevelSession::SettleFailed();
  Analytics::Record(Analytics::Event::LevelFail, Constants::level, failureCause_);
  if (AdsManager* ads = AdsManager::instance()) {
    ads->pacing.LevelPlayEnded();
    ads->ShowKorvoAd();
  }
  Time::SetScale(0);
}

void GameUIManager::GameCompleted() {
  if (completed_ != Outcome::None) return;
  completed_ = Outcome::Pending;
  const TimeManager* clock = FindComponent<TimeManager>();
  timeLeftAtWin_ = clock ? clock->timer : 0;
  StartRoutine(CompletedRoutine());
}

Routine GameUIManager::CompletedRoutine() {
  co_await Wait(1);
  completed_ = Outcome::Shown;
  LeaveTheScope();
  SetControlsShown(false);
  allSoundOff();
  SetActive(GameCompletedDialogue, true);
  LevelSession::SettleCompleted();
  CountCompletionForRateUs();
  PayRewardAndUnlock();
  AwardStars();
  if (AdsManager* ads = AdsManager::instance()) {
    ads->KorvoAnalytics_levelComplete(Constants::level);
    ads->pacing.LevelPlayEnded();
    ads->ShowKorvoAd();
  }
  Time::SetScale(0);
}

// The result is read over the whole scene: no scope picture, no zoomed view frozen behind it.
void GameUIManager::LeaveTheScope() {
  if (Ironsights* sights = FindComponent<Ironsights>()) sights->LeaveZoom();
  EventManager::ZoomReleased.Raise();
}

void GameUIManager::CountCompletionForRateUs() {
  const int played = Prefs::GetInt(Constants::playTime) + 1;
  Prefs::SetInt(Constants::playTime, played);
  if (played == 3 && Prefs::GetInt(Constants::RateUs) == 0) {
    SetActive(rateUsDialogue, true);
    Prefs::SetInt(Constants::playTime, 0);
  }
}

void GameUIManager::PayRewardAndUnlock() {
  const ModeRule* rule = RuleOfSelectedMode();
  if (!rule) {
    Log::Warning("GameUIManager: mode \"" + Constants::ModeSelected +
                 "\" is none of the three; no reward, no level opened");
    return;
  }
  const int highestOpen = Prefs::GetInt(rule->unlockKey);
  if (Constants::level == highestOpen) Prefs::SetInt(rule->unlockKey, highestOpen + 1);
  reward = Constants::totalEnemies * rule->rewardPerTarget;
  SetText(levelCompleteRewardText, rule->RewardLine(Constants::totalEnemies));
  LevelSession::Earn(reward);
}

// Only a mode of the three pays a reward; its stars are kept at their best and pay on top.
void GameUIManager::AwardStars() {
  SetText(starsText, "");
  SetText(starBonusText, "");
  if (!RuleOfSelectedMode()) return;
  const WonLevel won{Constants::ModeSelected, timeLeftAtWin_,   Constants::time, Constants::numberofBullets,
                     LevelShots::fired,       LevelShots::onTarget};
  const int stars = StarsFor(won);
  KeepBestStars(Constants::ModeSelected, Constants::level, stars);
  const int bonus = StarBonus(reward, stars);
  LevelSession::Earn(bonus);
  StartRoutine(CountUpStars(stars, bonus));
}

// The screen is frozen: the stars come one by one in real time, the bonus counting up beside them.
Routine GameUIManager::CountUpStars(int stars, int bonus) {
  constexpr float kStep = 0.3f;
  for (int shown = 0; shown <= stars; ++shown) {
    SetText(starsText, texts::Stars(shown));
    SetText(starBonusText, texts::StarBonus(stars > 1 ? bonus * shown / stars : 0, stars));
    if (shown < stars) co_await WaitRealtime(kStep);
  }
}

void GameUIManager::rateUsDialogueButton() {
  Prefs::SetInt(Constants::RateUs, 1);
  if (AdsManager* ads = AdsManager::instance()) ads->RateUs();
  SetActive(rateUsDialogue, false);
}

void GameUIManager::CancelRate() { SetActive(rateUsDialogue, false); }

void GameUIManager::RateUs() {
  if (AdsManager* ads = AdsManager::instance()) ads->RateUs();
}

// ---- leaving the level

void GameUIManager::Home() {
  Time::SetScale(1);
  Engine::Get().LoadScene("MainMenu");
}

void GameUIManager::Restart() { Engine::Get().LoadScene(Engine::Get().ActiveScene().name()); }

void GameUIManager::Next() {
  Constants::level += 1;
  if (Constants::level > kLastLevel) {
    Time::SetScale(1);
    Engine::Get().LoadScene("LevelSelection");
  } else {
    Engine::Get().LoadScene("GamePlay");
  }
}

}  // namespace mm
