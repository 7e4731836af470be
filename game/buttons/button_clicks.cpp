/*
 * At start a listener is added to the buttons beneath the object, and a press plays the clip
 * through a shared voice, created at the first click and reused through a static handle.
 */
#include "game/buttons/button_clicks.h"

#include "platform/audio/audio_source.h"
#include "platform/core/process_state.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"

namespace mm {
namespace {

Handle<AudioSource>& Voice() {
  static Handle<AudioSource> voice;
  return voice;
}

// Empties the static handle on a process reset, so the next click creates a new voice.
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { Voice() = {}; });

AudioSource& InterfaceVoice() {
  if (AudioSource* voice = Voice().Get()) return *voice;
  Object& o = Engine::Get().CreateObject(ButtonClicks::kVoiceName);
  Engine::Get().KeepAcrossLoads(o);
  auto* voice = o.AddComponent<AudioSource>();
  voice->playOnAwake = false;
  voice->channel = AudioChannel::Interface;
  Voice() = voice->Self<AudioSource>();
  return *voice;
}

}  // namespace

void ButtonClicks::OnStart() {
  for (Button* button : object().GetComponentsInChildren<Button>(true))
    button->AddListener([self = Self<ButtonClicks>()] {
      // The listener holds a handle, not a bare pointer, so a press after this component is gone
      // does nothing.
      if (const ButtonClicks* clicks = self.Get()) clicks->Click();
    });
}

void ButtonClicks::Click() const {
  if (clip) InterfaceVoice().PlayOneShot(clip, volume);
}

MM_REGISTER(ButtonClicks) {
  type.Field("clip", &ButtonClicks::clip);
  type.Field("volume", &ButtonClicks::volume);
}

}  // namespace mm
