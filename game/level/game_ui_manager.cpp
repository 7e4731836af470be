/*
 * Runs the game screen from the objective dialogue to play. OnStart fills in the dialogue and
 * stops time; OK closes it, restores time and hands over the controls. From then on OnFrame keeps
 * the counters current and turns the back key into closing a dialogue or pausing. Game events
 * reach the handlers through one list of bindings, taken on enable and dropped on disable, while
 * the registered operations offer the same handlers by name.
 */
#include "game/level/game_ui_manager.h"

#include "platform/services/analytics.h"

#include <string>

#include "game/ads/ads_manager.h"
#include "game/level/game_screen_parts.h"
#include "game/level/level_objective.h"
#include "game/settings/settings_screen.h"
#include "game/state/constants.h"
#include "game/state/execution_order.h"
#include "game/state/level_session.h"
#include "game/state/mode_rules.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/strings.h"
#include "platform/ui/toggle.h"

// The game screen's start, its counters and back key, the objective dialogue and the alert; the pause and
// settings dialogues and the sound are in game_ui_manager_pause.cpp, the result screens and leaving the
// level in game_ui_manager_results.cpp.
namespace mm {

using namespace game_screen;

namespace {
// The level number and the weapon line hold a named placeholder, "level" and "weapon", which
// ShowObjective fills in; their texts must use these names.
const TextKey kLevelNumber{"game.level_number"};
const TextKey kEveryTarget{"game.bring_down_every_target"};
const TextKey kMadeFor{"game.made_for"};
}  // namespace

// ---- lifecycle

std::vector<EventBinding> GameUIManager::Bindings() {
  using E = EventManager;
  // Both OnEnable and OnDisable build their subscriptions from this list, so an event added here
  // is also dropped again.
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

void GameUIManager::OnEnable() {
  SubscribeAll(Bindings());
  // This signal is not in Bindings, so it needs its own line here and in OnDisable.
  LevelSession::failed.Subscribe(*this, &GameUIManager::KeepFailureCause);
}
void GameUIManager::OnDisable() {
  UnsubscribeAll(Bindings());
  LevelSession::failed.Unsubscribe(*this);
  // Left by Home, Restart or Next: a pause in the next level counts from that level's start.
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->pacing.LevelLeft();
}

void GameUIManager::OnStart() {
  // A reference set in the scene wins; the search by name covers a scene that leaves it out.
  if (!playerControls)
    if (Object* controls = Find("PlayerControls")) playerControls = controls->Self();
  // The switch takes its position from the stored setting, so the dialogue opens showing the
  // player's earlier choice.
  if (Toggle* toggle = soundToggle.Get()) toggle->SetIsOn(SoundSwitchedOn());
  ShowObjective();
  // Everything that runs on scaled time waits behind the dialogue; OK sets the scale back to 1.
  Time::SetScale(0);
  LevelSession::ResetCount();
  allSoundOn();
  // A missing key marks the first start with this store. Both values are written together then,
  // and later starts leave them as they are.
  if (!Prefs::HasKey(Constants::RateUs)) {
    Prefs::SetInt(Constants::RateUs, 0);
    Prefs::SetInt(Constants::playTime, 0);
  }
  // The level's play time counts from here; it stands still behind the objective until OK.
  if (AdsManager* ads = AdsManager::instance()) {
    ads->HideBanner();
    ads->pacing.LevelPlayStarted();
  }
}

// Puts the dialogue together from two sources: the mode's rule gives the title and the level's
// LevelObjective the task. Either may be missing, and each text has a fallback for that.
void GameUIManager::ShowObjective() {
  SetActive(objectiveDialogue, true);
  const ModeRule* rule = RuleOfSelectedMode();
  const std::string number = kLevelNumber.Format({{"level", std::to_string(Constants::level)}});
  // With no rule for the mode, the title is the level number alone, without the bullet.
  SetText(levelNameText, number + (rule ? std::string("  \u2022  ") + Strings::Get(rule->titleKey) : ""));
  // The level group set up just before this start carries the level's own line.
  const LevelObjective* level = FindComponent<LevelObjective>();
  // A level without an objective, or with an empty key, asks for every target to be brought down.
  SetText(objectiveText,
          level && !level->objectiveKey.empty() ? Strings::Get(level->objectiveKey) : kEveryTarget.Get());
  // A level speaks of what it holds; the mode's own line stands for levels that say nothing.
  std::string hint =
      level ? (level->ruleKey.empty() ? "" : Strings::Get(level->ruleKey)) : (rule ? Strings::Get(rule->ruleKey) : "");
  // The space goes in only after an existing rule, so a weapon line standing alone has no leading
  // gap. The weapon's name is inserted as it stands, not looked up as a text key.
  if (level && !level->weaponName.empty())
    hint += (hint.empty() ? "" : " ") + kMadeFor.Format({{"weapon", level->weaponName}});
  // Set even when empty: a level with neither rule nor weapon clears the text instead of leaving
  // what the scene held.
  SetText(objectiveHintText, hint);
}

// The counters are read afresh each frame, so whatever changes the coins, targets or kills need
// not notify this screen. The back key comes last, as its early returns would otherwise skip the
// counters.
void GameUIManager::OnFrame() {
  SetText(totalCoinsTextGamePlay, std::to_string(Prefs::GetInt(Constants::totalCoins)));
  SetText(totalTargetAmountText, std::to_string(Constants::totalEnemies));
  // Kills out of targets: 2 of 5 reads "2/5".
  SetText(cashText, std::to_string(Constants::killCounter) + "/" + std::to_string(Constants::totalEnemies));
  if (!Input::GetKeyDown(KeyCode::Escape)) return;
  if (Constants::GameCompleted && Constants::GameFailed) return;
  // Back closes the settings first, as it closes any dialogue opened over another.
  if (settingDialogue && settingDialogue->activeSelf()) {
    // The settings screen handles back itself when the dialogue has one; a dialogue without it is
    // closed directly.
    if (auto* settings = settingDialogue->GetComponent<SettingsScreen>())
      settings->Back();
    else
      CancelSettingDialogue();
  } else if (GamePausedDialogue && GamePausedDialogue->activeSelf())
    Resume();
  else
    GamePaused();
}

// ---- the objective dialogue

void GameUIManager::OK() {
  // Undoes the standstill set up in OnStart: the dialogue goes, the controls come, time runs and
  // the cursor is locked for aiming.
  SetActive(objectiveDialogue, false);
  SetControlsShown(true);
  Time::SetScale(1);
  Cursor::SetLocked(true);
  // The body is looked up by name and its renderer switched on only now, when play begins. A level
  // without a "Soldier", or one without a skinned mesh, passes over this.
  if (Object* soldier = Find("Soldier"))
    if (auto* body = soldier->GetComponent<SkinnedMeshRenderer>()) body->SetEnabled(true);
  // The mode is set before the level start is reported below, so that the report falls under the
  // right mode.
  Analytics::SetMode(Constants::ModeSelected);
  if (AdsManager* ads = AdsManager::instance()) ads->KorvoAnalytics_levelStart(Constants::level);
}

// ---- alert

void GameUIManager::ShowAlertMessage() { StartRoutine(AlertRoutine()); }

// A coroutine: the wait hands control back to the engine, so the game goes on while the alert is
// up, and the last line runs when the wait is over.
Routine GameUIManager::AlertRoutine() {
  SetActive(alertMessageImage, true);
  co_await Wait(2);
  SetActive(alertMessageImage, false);
}

// The strings are the names by which data and calls from outside find these members, and some
// differ from the code: alertMessageShoeImage sets alertMessageImage, and AlertMessgaeShow calls
// ShowAlertMessage. Renaming a member is harmless to them, but changing a string breaks whatever
// still uses the old spelling.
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
  type.Field("starsText", &GameUIManager::starsText);
  type.Field("starBonusText", &GameUIManager::starBonusText);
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
