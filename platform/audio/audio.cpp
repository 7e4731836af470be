/*
 * Keeps one audio system for the process, which owns the current backend, the player's volumes and
 * the lists of sources and listeners; the static Audio calls work on it. At frame start the
 * backend's clock advances, and in the draw step the listener goes to the backend, then each
 * source hands over its settings. Volumes and mute are only stored here: sources read them through
 * ChannelGain when they build their voice parameters. The lists hold plain pointers, so a
 * component must be removed before it is destroyed.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/openal_audio.h"
#include "platform/audio/silent_audio.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace mm {

namespace {

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

class AudioSystem final : public EngineSystem {
 public:
  AudioSystem() { Engine::Get().AddSystem(this, SystemPhase::Audio); }

  std::unique_ptr<AudioBackend> backend = MakeSilentAudio();
  std::vector<AudioSource*> sources;
  std::vector<AudioListener*> listeners;
  bool away = false;
  float master = 1;
  std::array<float, kAudioChannelNames.size()> volumes{1, 1, 1};
  bool muted = false;

  // Time first, so a clip started during a frame counts from the next one, as its removal timer does.
  void OnFrameStart() override { backend->Advance(Time::UnscaledDelta()); }
  // The listener goes first because the OpenAL backend places voices relative to the pose it last
  // received; the other order would place them by an outdated one.
  void OnDraw() override {
    PushListener();
    for (AudioSource* s : sources) s->Sync(*backend);
  }
  void OnReset() override {
    backend->StopAll();
    backend = MakeSilentAudio();
    away = false;
    master = 1;
    volumes.fill(1);
    muted = false;
  }
  // Also at once when listeners come and go, so a sound started in the same frame is heard right.
  void PushListener() { backend->SetListener(Listener()); }

 private:
  ListenerPose Listener() const {
    // The first enabled listener in order of registration wins. Being away keeps its pose and only
    // sets the gain to 0, so voices go on in the right places.
    for (AudioListener* l : listeners)
      if (l->IsActiveAndEnabled()) return {l->transform().position(), l->transform().rotation(), away ? 0.0f : 1.0f};
    return {{}, {}, 0.0f};
  }
};

AudioSystem& System() {
  static AudioSystem system;
  return system;
}

}  // namespace

bool Audio::UseDevice() {
  std::string whyNot;
  auto device = MakeOpenALAudio(whyNot);
  if (!device) {
    Log::Warning("Sound: " + whyNot + ", playing silently");
    UseSilent();
    return false;
  }
  // The old backend is stopped only once the new device has opened. The new one knows no pose yet,
  // so it gets the listener now instead of at the next draw.
  System().backend->StopAll();
  System().backend = std::move(device);
  System().PushListener();
  return true;
}

void Audio::UseSilent() {
  System().backend->StopAll();
  System().backend = MakeSilentAudio();
}

AudioBackend& Audio::Backend() { return *System().backend; }

void Audio::SetAway(bool away) {
  System().away = away;
  System().PushListener();
}

void Audio::SetSuspended(bool suspended) {
  SetAway(suspended);
  Backend().SetSuspended(suspended);
}

void Audio::SetMasterVolume(float volume) { System().master = Clamp01(volume); }
float Audio::MasterVolume() { return System().master; }
void Audio::SetVolume(AudioChannel channel, float volume) {
  System().volumes[static_cast<size_t>(channel)] = Clamp01(volume);
}
float Audio::Volume(AudioChannel channel) { return System().volumes[static_cast<size_t>(channel)]; }
void Audio::SetMuted(bool muted) { System().muted = muted; }
bool Audio::Muted() { return System().muted; }
float Audio::ChannelGain(AudioChannel channel) {
  const AudioSystem& s = System();
  // With master 0.5 and a channel at 0.4 the result is 0.2; muting leaves both stored values as
  // they were.
  return s.muted ? 0.0f : s.master * s.volumes[static_cast<size_t>(channel)];
}

void Audio::Add(AudioSource& source) { System().sources.push_back(&source); }
void Audio::Remove(AudioSource& source) { Erase(System().sources, &source); }
void Audio::Add(AudioListener& listener) {
  System().listeners.push_back(&listener);
  System().PushListener();
}
void Audio::Remove(AudioListener& listener) {
  Erase(System().listeners, &listener);
  System().PushListener();
}

}  // namespace mm
