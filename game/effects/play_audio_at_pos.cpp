/*
 * Creates a throwaway object with an audio source for each sound and schedules its removal at
 * once. Callers reach the component through a static handle that OnCreate sets.
 */
#include "game/effects/play_audio_at_pos.h"

#include "platform/audio/audio_source.h"
#include "platform/core/process_state.h"
#include "platform/engine/engine.h"

namespace mm {
namespace {

// The handle is static and outlives a scene, so a process reset must clear it.
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { PlayAudioAtPos::instance = {}; });

}  // namespace

void PlayAudioAtPos::OnCreate() { instance = Self<PlayAudioAtPos>(); }

AudioSource* PlayAudioAtPos::PlayClipAt(const AudioClipRef& clip, Vec3 pos, float vol, float blend, float pitch) {
  Object& temp = Engine::Get().CreateObject("TempAudio");
  temp.transform().SetPosition(pos);
  auto* source = temp.AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->clip = clip;
  source->spatialBlend = blend;
  source->volume = vol;
  source->pitch = pitch;
  source->Play();
  // Without a clip the delay is 0; callers should not hold on to the returned source.
  Destroy(temp, clip ? clip->length() : 0.0f);
  return source;
}

MM_REGISTER(PlayAudioAtPos) {}

}  // namespace mm
