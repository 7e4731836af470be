#pragma once
// Plays a shipped clip through the current backend in real time, for the device tests.
#include <chrono>
#include <thread>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

namespace mm::testing {

struct DevicePlayback {
  bool mute = false;
  bool listener = true;
  float spatialBlend = 0;
  Vec3 position{};
};

// Real frames until the clip ends; true when it ended within `limitSeconds`.
inline bool PlayToTheEnd(const DevicePlayback& how, const char* clip, float limitSeconds = 5) {
  Engine& engine = Engine::Get();
  Object& ear = engine.CreateObject("Main Camera");
  ear.AddComponent<AudioListener>()->SetEnabled(how.listener);
  Object& speaker = engine.CreateObject("Speaker");
  speaker.transform().SetPosition(how.position);
  auto* source = speaker.AddComponent<AudioSource>();
  source->clip = AudioClips::Load(clip);
  source->mute = how.mute;
  source->spatialBlend = how.spatialBlend;
  source->Play();
  using Clock = std::chrono::steady_clock;
  auto until = Clock::now() + std::chrono::duration<float>(limitSeconds);
  while (source->isPlaying() && Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    engine.Frame(0.016f);
  }
  bool ended = !source->isPlaying();
  engine.DestroyNow(ear);
  engine.DestroyNow(speaker);
  return ended;
}

}  // namespace mm::testing
