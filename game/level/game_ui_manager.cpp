#include "game/level/game_ui_manager.h"

#include <string>
#include <string_view>

#include "game/ads/ads_manager.h"
#include "game/level/level_objective.h"
#include "game/state/constants.h"
#include "game/state/execution_order.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/engine/engine.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace mm {

namespace {

[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { GameUIManager::soundSwitchedOn = true; });

// What a mode pays per target, how the reward line reads, which stored key holds its highest open
// level, how the objective dialogue names it and the rule it plays by.
struct ModeRule {
  std::string_view mode;
  int rewardPerTarget;
  const char* rewardText;
  std::string_view unlockKey;
  const char* title;
  const char* rule;
};

constexpr ModeRule kModeRules[] = {
    {kEasyMode, 50, " X 50 = ", Constants::LastLevelUnLockEasyMode, "EASY MODE",
     "Keep the bottles off the ground and never shoot a spared animal."},
    {kBulletMode, 100, " X 100 = ", Constants::LastLevelUnLockBulletChallengeMode, "BULLET CHALLENGE",
     "One bullet for each target: make every shot count."},
    {kTimeMode, 120, " X 120 = ", Constants::LastLevelUnLockTimeMode, "TIME CHALLENGE",
     "Three seconds for each target: shoot fast."},
};

const ModeRule* RuleOfSelectedMode() {
  for (const ModeRule& rule : kModeRules)
    if (rule.mode == Constants::ModeSelected) return &rule;
  return nullptr;
}

void SetActive(const Handle<Object>& o, bool active) {
  if (Object* target = o.Get()) target->SetActive(active);
}

void SetText(const Handle<Text>& t, std::string text) {
  if (Text* target = t.Get()) target->text = std::move(text);
}

AdsManager* Ads() { return AdsManager::instance(); }

}  // namespace

// ---- lifecycle

std::vector<EventBinding> GameUIManager::Bindings() {
  using E = EventManager;
  return {{E::GamePaused, {*this, &GameUIManager::GamePaused}},
          {E::GameFailed, {*this, &GameUIManager::GameFailed}},
          {E::GameCompleted, {*this, &GameUIManager::GameCompleted}},
          {E::Resume, {*this, &GameUIManager::Resume}},
          {E::Restart, {*this, &GameUIManager::Restart}},
          {E::Next, {*this, &GameUIManager::Next}},
          {E::Home, {*this, &GameUIManager::Home}},
          {E::OK, {*this, &GameUIManager::OK}},
          {E::RateUs, {*this, &GameUIManager::RateUs}},
          {E::AlertMessageShow, {*this, &GameUIManager::ShowAlertMessage}}};
}

void GameUIManager::OnEnable() { SubscribeAll(Bindings()); }
void GameUIManager::OnDisable() { UnsubscribeAll(Bindings()); }

void GameUIManager::OnStart() {
  if (!playerControls)
    if (Object* controls = Find("PlayerControls")) playerControls = controls->Self();
  if (Toggle* toggle = soundToggle.Get()) toggle->SetIsOn(soundSwitchedOn);
  ShowObjective();
  Time::SetScale(0);
  Constants::killCounter = 0;
  allSoundOn();
  if (!Prefs::HasKey(Constants::RateUs)) {
    Prefs::SetInt(Constants::RateUs, 0);
    Prefs::SetInt(Constants::playTime, 0);
  }
  if (AdsManager* ads = Ads()) ads->HideBanner();
}

void GameUIManager::ShowObjective() {
  SetActive(objectiveDialogue, true);
  const ModeRule* rule = RuleOfSelectedMode();
  SetText(levelNameText, "LEVEL " + std::to_string(Constants::level) + (rule ? std::string("  \u2022  ") + rule->title : ""));
  // The level group set up just before this start carries the level's own line.
  const LevelObjective* level = FindComponent<LevelObjective>();
  SetText(objectiveText, level && !level->objective.empty() ? level->objective : "Bring down every target.");
  std::string hint = rule ? rule->rule : "";
  if (level && !level->weaponName.empty()) hint += (hint.empty() ? "" : " ") + std::string("Made for the ") + level->weaponName + ".";
  SetText(objectiveHintText, hint);
}

void GameUIManager::OnFrame() {
  SetText(totalCoinsTextGamePlay, std::to_string(Prefs::GetInt(Constants::totalCoins)));
  SetText(totalTargetAmountText, std::to_string(Constants::totalEnemies));
  SetText(cashText, std::to_string(Constants::killCounter) + "/" + std::to_string(Constants::totalEnemies));
  if (!Input::GetKeyDown(KeyCode::Escape)) return;
  if (Constants::GameCompleted && Constants::GameFailed) return;
  // Back closes the settings first, as it closes any dialogue opened over another.
  if (settingDialogue && settingDialogue->activeSelf())
    CancelSettingDialogue();
  else if (GamePausedDialogue && GamePausedDialogue->activeSelf())
    Resume();
  else
    GamePaused();
}

// ---- play, pause and settings

void GameUIManager::OK() {
  SetActive(objectiveDialogue, false);
  SetControlsShown(true);
  Time::SetScale(1);
  Cursor::SetLocked(true);
  if (Object* soldier = Find("Soldier"))
    if (auto* body = soldier->GetComponent<SkinnedMeshRenderer>()) body->SetEnabled(true);
  if (AdsManager* ads = Ads()) ads->KorvoAnalytics_levelStart(Constants::level);
}

void GameUIManager::GamePaused() {
  SetActive(GamePausedDialogue, true);
  SetControlsShown(false);
  allSoundOff();
  if (AdsManager* ads = Ads()) ads->ShowChartBoost();
  Time::SetScale(0);
}

void GameUIManager::Resume() {
  SetControlsShown(true);
  SetActive(GamePausedDialogue, false);
  allSoundOn();
  // Paused from the objective dialogue, the level waits for OK again.
  const bool objectiveShown = objectiveDialogue && objectiveDialogue->activeSelf();
  Time::SetScale(objectiveShown ? 0 : 1);
  Cursor::SetLocked(!objectiveShown);
}

void GameUIManager::SettingDialogue() {
  // Opened over the pause dialogue, closing it must leave the level paused.
  timeScaleBeforeSettings_ = Time::Scale();
  SetActive(settingDialogue, true);
  Time::SetScale(0);
}

void GameUIManager::CancelSettingDialogue() {
  SetActive(settingDialogue, false);
  Time::SetScale(timeScaleBeforeSettings_);
}

void GameUIManager::SoundSwitchChanged() {
  const Toggle* toggle = soundToggle.Get();
  if (!toggle) return;
  soundSwitchedOn = toggle->isOn;
  // Switched on, the sound comes back when play goes on.
  if (!soundSwitchedOn) allSoundOff();
}

void GameUIManager::PrivacyChoices() {
  if (AdsManager* ads = Ads()) ads->ReviewConsent();
}

void GameUIManager::SetControlsShown(bool shown) { SetActive(playerControls, shown); }

// ---- sound

void GameUIManager::allSoundOn() { SetSound(soundSwitchedOn); }
void GameUIManager::allSoundOff() { SetSound(false); }

void GameUIManager::SetSound(bool on) {
  allAudioSources.clear();
  for (AudioSource* source : FindComponents<AudioSource>()) allAudioSources.push_back(source->Self<AudioSource>());
  if (Object* camera = Find("Main Camera"))
    if (auto* listener = camera->GetComponent<AudioListener>()) listener->SetEnabled(on);
  for (const Handle<AudioSource>& source : allAudioSources) source->mute = !on;
}

// ---- results

bool GameUIManager::CompletionPendingOrShown() const { return completed_ != Outcome::None || Constants::GameCompleted; }

void GameUIManager::GameFailed() {
  // Failures repeat (every frame at zero health): one screen per level, never over a won level.
  if (failed_ != Outcome::None || CompletionPendingOrShown()) return;
  failed_ = Outcome::Pending;
  StartRoutine(FailedRoutine());
}

Routine GameUIManager::FailedRoutine() {
  co_await Wait(2);
  // The last target may have fallen during the wait.
  if (CompletionPendingOrShown()) {
    failed_ = Outcome::None;
    co_return;
  }
  failed_ = Outcome::Shown;
  SetControlsShown(false);
  allSoundOff();
  SetActive(Constants::timeUp ? timeUpDialogue : GameFailedDialogue, true);
  const std::string message = Constants::failureMessage + "...";
  SetText(gameoverText, message);
  SetText(timeUpText, message);
  Constants::GameFailed = true;
  if (AdsManager* ads = Ads()) ads->ShowKorvoAd();
  Time::SetScale(0);
}

void GameUIManager::GameCompleted() {
  if (completed_ != Outcome::None) return;
  completed_ = Outcome::Pending;
  StartRoutine(CompletedRoutine());
}

Routine GameUIManager::CompletedRoutine() {
  co_await Wait(1);
  completed_ = Outcome::Shown;
  SetControlsShown(false);
  allSoundOff();
  SetActive(GameCompletedDialogue, true);
  Constants::GameCompleted = true;
  CountCompletionForRateUs();
  PayRewardAndUnlock();
  if (AdsManager* ads = Ads()) {
    ads->KorvoAnalytics_levelComplete(Constants::level);
    ads->ShowKorvoAd();
  }
  Time::SetScale(0);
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
    Log::Warning("GameUIManager: mode \"" + Constants::ModeSelected + "\" is none of the three; no reward, no level opened");
    return;
  }
  const int highestOpen = Prefs::GetInt(rule->unlockKey);
  if (Constants::level == highestOpen) Prefs::SetInt(rule->unlockKey, highestOpen + 1);
  reward = Constants::totalEnemies * rule->rewardPerTarget;
  SetText(levelCompleteRewardText, std::to_string(Constants::totalEnemies) + rule->rewardText + std::to_string(reward));
  Prefs::SetInt(Constants::totalCoins, Prefs::GetInt(Constants::totalCoins) + reward);
}

void GameUIManager::rateUsDialogueButton() {
  Prefs::SetInt(Constants::RateUs, 1);
  if (AdsManager* ads = Ads()) ads->RateUs();
  SetActive(rateUsDialogue, false);
}

void GameUIManager::CancelRate() { SetActive(rateUsDialogue, false); }

void GameUIManager::RateUs() {
  if (AdsManager* ads = Ads()) ads->RateUs();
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

// ---- alert

void GameUIManager::ShowAlertMessage() { StartRoutine(AlertRoutine()); }

Routine GameUIManager::AlertRoutine() {
  SetActive(alertMessageImage, true);
  co_await Wait(2);
  SetActive(alertMessageImage, false);
}

MM_REGISTER_AS(GameUIManager, "_GameUIManager") {
  type.Order(order::kGameScreen);
  type.Field("objectiveDialogue", &GameUIManager::objectiveDialogue);
  type.Field("GamePausedDialogue", &GameUIManager::GamePausedDialogue);
  type.Field("GameFailedDialogue", &GameUIManager::GameFailedDialogue);
  type.Field("timeUpDialogue", &GameUIManager::timeUpDialogue);
  type.Field("GameCompletedDialogue", &GameUIManager::GameCompletedDialogue);
  type.Field("rateUsDialogue", &GameUIManager::rateUsDialogue);
  type.Field("settingDialogue", &GameUIManager::settingDialogue);
  type.Field("alertMessageShoeImage", &GameUIManager::alertMessageImage);
  type.Field("playerControls", &GameUIManager::playerControls);
  type.Field("cashText", &GameUIManager::cashText);
  type.Field("totalTargetAmountText", &GameUIManager::totalTargetAmountText);
  type.Field("totalCoinsTextGamePlay", &GameUIManager::totalCoinsTextGamePlay);
  type.Field("gameoverText", &GameUIManager::gameoverText);
  type.Field("timeUpText", &GameUIManager::timeUpText);
  type.Field("levelNameText", &GameUIManager::levelNameText);
  type.Field("objectiveText", &GameUIManager::objectiveText);
  type.Field("objectiveHintText", &GameUIManager::objectiveHintText);
  type.Field("levelCompleteRewardText", &GameUIManager::levelCompleteRewardText);
  type.Field("soundToggle", &GameUIManager::soundToggle);
  type.Field("allAudioSources", &GameUIManager::allAudioSources);
  type.Field("reward", &GameUIManager::reward);
  type.Op("GamePaused", &GameUIManager::GamePaused);
  type.Op("GameFailed", &GameUIManager::GameFailed);
  type.Op("GameCompleted", &GameUIManager::GameCompleted);
  type.Op("Resume", &GameUIManager::Resume);
  type.Op("Restart", &GameUIManager::Restart);
  type.Op("Next", &GameUIManager::Next);
  type.Op("Home", &GameUIManager::Home);
  type.Op("OK", &GameUIManager::OK);
  type.Op("RateUs", &GameUIManager::RateUs);
  type.Op("AlertMessgaeShow", &GameUIManager::ShowAlertMessage);
  type.Op("SettingDialogue", &GameUIManager::SettingDialogue);
  type.Op("CancelSettingDialogue", &GameUIManager::CancelSettingDialogue);
  type.Op("SoundSwitchChanged", &GameUIManager::SoundSwitchChanged);
  type.Op("PrivacyChoices", &GameUIManager::PrivacyChoices);
  type.Op("rateUsDialogueButton", &GameUIManager::rateUsDialogueButton);
  type.Op("CancelRate", &GameUIManager::CancelRate);
  type.Op("allSoundOn", &GameUIManager::allSoundOn);
  type.Op("allSoundOff", &GameUIManager::allSoundOff);
}

}  // namespace mm
