#pragma once
// The game screen around a level: the objective dialogue that holds the level frozen until OK, the
// counters, pause and settings, the scene's sound, the failed and completed screens with their rewards
// and the opening of the next level, the buttons that leave a finished level, rate-us and the alert.
#include <string_view>
#include <vector>

#include "game/state/event_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class AudioSource;
struct LevelFailed;
class Object;
class Text;
class Toggle;

class GameUIManager : public Component {
 public:
  // Levels a mode has; Next after the last one goes back to the level selection.
  static constexpr int kLastLevel = 40;

  Handle<Object> objectiveDialogue;
  Handle<Object> GamePausedDialogue;
  Handle<Object> GameFailedDialogue;
  Handle<Object> timeUpDialogue;
  Handle<Object> GameCompletedDialogue;
  Handle<Object> rateUsDialogue;
  Handle<Object> settingDialogue;
  Handle<Object> alertMessageImage;
  // The player's on-screen controls; when the scene leaves it empty, the object named "PlayerControls".
  Handle<Object> playerControls;
  Handle<Text> cashText;
  Handle<Text> totalTargetAmountText;
  Handle<Text> totalCoinsTextGamePlay;
  Handle<Text> gameoverText;
  // The reason of failure on the time-up dialogue, as gameoverText on the failed one.
  Handle<Text> timeUpText;
  // The objective dialogue's level and mode line, the level's own objective, and the mode's rule with
  // the weapon the level was made for.
  Handle<Text> levelNameText;
  Handle<Text> objectiveText;
  Handle<Text> objectiveHintText;
  Handle<Text> levelCompleteRewardText;
  // The completed screen's stars, counted up, and the star bonus on its own line.
  Handle<Text> starsText;
  Handle<Text> starBonusText;
  // The settings dialogue's sound switch.
  Handle<Toggle> soundToggle;
  std::vector<Handle<AudioSource>> allAudioSources;
  int reward = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame() override;

  // Hub handlers.
  void GamePaused();
  void GameFailed();
  void GameCompleted();
  void Resume();
  void Restart();
  void Next();
  void Home();
  void OK();
  void RateUs();
  void ShowAlertMessage();

  // Buttons of the settings and rate-us dialogues.
  void SettingDialogue();
  void CancelSettingDialogue();
  void SoundSwitchChanged();
  void PrivacyChoices();
  void rateUsDialogueButton();
  void CancelRate();

  void allSoundOn();
  void allSoundOff();

 private:
  // Each result screen goes from nothing to pending (its routine waits) to shown, once per level.
  enum class Outcome { None, Pending, Shown };

  std::vector<EventBinding> Bindings();
  void KeepFailureCause(const LevelFailed& failure);
  Routine FailedRoutine();
  Routine CompletedRoutine();
  Routine AlertRoutine();
  Routine CountUpStars(int stars, int bonus);
  bool CompletionPendingOrShown() const;
  void CountCompletionForRateUs();
  void PayRewardAndUnlock();
  void AwardStars();
  void ShowObjective();
  void SetSound(bool on);
  void SetControlsShown(bool shown);
  void LeaveTheScope();

  Outcome failed_ = Outcome::None;
  Outcome completed_ = Outcome::None;
  float timeScaleBeforeSettings_ = 1;
  // The clock when the last target fell: the win's pace, before the screen's wait runs it down.
  float timeLeftAtWin_ = 0;
  // Why the level in play was lost, for the records; none when the failure came from a button or script.
  std::string_view failureCause_;
};

}  // namespace mm
