#include <vector>

#include "game/ads/ads_manager.h"
#include "game/level/game_screen_parts.h"
#include "game/level/game_ui_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/input/cursor.h"
#include "platform/ui/toggle.h"

// The game screen's pause and settings dialogues, and the scene's sound they switch.
namespace mm {

using namespace game_screen;

// ---- pause and settings

void GameUIManager::GamePaused() {
  SetActive(GamePausedDialogue, true);
  SetControlsShown(false);
  allSoundOff();
  if (AdsManager* ads = AdsManager::instance()) ads->ShowChartBoost();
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
  Settings::Set(SettingId::SoundOn, toggle->isOn ? 1.0f : 0.0f);
  // Switched on, the sound comes back when play goes on.
  if (!SoundSwitchedOn()) allSoundOff();
}

void GameUIManager::PrivacyChoices() {
  if (AdsManager* ads = AdsManager::instance()) ads->ReviewConsent();
}

void GameUIManager::SetControlsShown(bool shown) { SetActive(playerControls, shown); }

// ---- sound

void GameUIManager::allSoundOn() { SetSound(SoundSwitchedOn()); }
void GameUIManager::allSoundOff() { SetSound(false); }

// The scene's sounds stop for a pause or a result screen; the interface's do not, so the buttons of the
// dialogue still click. Only the sound switch turns the listener off and silences everything.
void GameUIManager::SetSound(bool on) {
  allAudioSources.clear();
  for (AudioSource* source : FindComponents<AudioSource>())
    if (source->channel != AudioChannel::Interface) allAudioSources.push_back(source->Self<AudioSource>());
  if (Object* camera = Find("Main Camera"))
    if (auto* listener = camera->GetComponent<AudioListener>()) listener->SetEnabled(SoundSwitchedOn());
  for (const Handle<AudioSource>& source : allAudioSources) source->mute = !on;
}

}  // namespace mm
