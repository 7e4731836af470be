#pragma once
// The main menu: Play leads to the weapon shop, More apps, Rate us and Privacy open links, Exit shows
// an interstitial and the exit dialogue, whose Yes ends the game. The buttons reach it through
// MainMenuUIController and the hub; the privacy button calls `openprivacy` directly.
#include <vector>

#include "game/state/event_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class AudioSource;
class Object;
class SettingsScreen;

class MainMenuUIManager : public Component {
 public:
  Handle<Object> _exitDialogue;
  AudioClipRef buttonSound;
  Handle<AudioSource> audioSource;
  Handle<Object> playButton;
  Handle<SettingsScreen> settingsScreen;

  void Play();
  void LoadLevel();
  void MoreApps();
  void RateUs();
  void openprivacy();
  void OpenSettings();
  void ExitNow();
  void Yes();
  void No();

  void OnEnable() override;
  void OnStart() override;
  // The back key closes the settings, answers No while the exit dialogue is shown, and otherwise asks
  // to exit.
  void OnFrame() override;
  void OnDisable() override;

 private:
  void Click();
  std::vector<EventBinding> Bindings();
};

}  // namespace mm
