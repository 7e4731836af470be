/*
 * Turns the fields of a source component into voices of the current backend. Play and PlayOneShot
 * start voices and keep their numbers; Sync rebuilds the parameters from the fields each frame, so
 * changes of volume, pitch or position reach sounds that already play. Enabling registers the
 * source with Audio, and disabling stops its voices before it leaves the list. Backends treat
 * unknown voices as stopped, so calls on ended ones need no check.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"

namespace mm {

namespace {
AudioBackend& Out() { return Audio::Backend(); }

// Scripted runs check clicks and cries by these lines.
void TraceStart(const AudioClip& clip, const Object& o) {
  if (Trace::Active()) Trace::Emit("sound", {{"clip", clip.name()}, {"object", o.Path()}});
}
}  // namespace

VoiceParams AudioSource::Params(float volumeScale, bool looping) const {
  // The gain is a product: volume 0.5, scale 0.8 and channel gain 0.5 give 0.2. The floor of 0.01
  // turns a zero or negative pitch into very slow forward playback.
  return {mute ? 0.0f : volume * volumeScale * Audio::ChannelGain(channel), std::max(pitch, 0.01f),
          Clamp01(spatialBlend), transform().position(), looping};
}

bool AudioSource::CanPlay(const AudioClipRef& c) const {
  if (!IsActiveAndEnabled()) {
    Log::Warning("Sound: the audio source of " + object().Path() + " is disabled and cannot play");
    return false;
  }
  return c != nullptr;
}

void AudioSource::Play() {
  // Only a paused main voice resumes here, and paused one-shots resume with it. If one-shots alone
  // are paused, the main clip starts instead.
  if (Out().State(main_) == VoiceState::Paused) {
    UnPause();
    return;
  }
  if (!CanPlay(clip)) return;
  // The old main voice must stop before its number is overwritten, or nothing here could reach it
  // any more.
  Out().Stop(main_);
  main_ = Out().Start(clip, Params(1.0f, loop));
  if (main_) TraceStart(*clip, object());
}

void AudioSource::PlayOneShot(const AudioClipRef& once, float volumeScale) {
  if (!CanPlay(once)) return;
  if (auto voice = Out().Start(once, Params(volumeScale, false))) {
    // The scale is kept beside the voice because Sync computes the gain anew each frame and would
    // otherwise lose it.
    oneShots_.push_back({voice, volumeScale});
    TraceStart(*once, object());
  }
}

void AudioSource::Pause() {
  Out().SetPaused(main_, true);
  for (auto& s : oneShots_) Out().SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
  Out().SetPaused(main_, false);
  for (auto& s : oneShots_) Out().SetPaused(s.voice, false);
}

void AudioSource::Stop() {
  Out().Stop(main_);
  main_ = 0;
  for (auto& s : oneShots_) Out().Stop(s.voice);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  if (Out().State(main_) == VoiceState::Playing) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [](const OneShot& s) { return Out().State(s.voice) == VoiceState::Playing; });
}

float AudioSource::time() const { return Out().Offset(main_); }

float AudioSource::MixedGain() const { return Out().Gain(main_); }

float AudioSource::ClipLength() const { return clip ? clip->length() : 0.0f; }

void AudioSource::OnEnable() {
  Audio::Add(*this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  Audio::Remove(*this);
}

void AudioSource::Sync(AudioBackend& backend) {
  backend.Set(main_, Params(1.0f, loop));
  // Ended one-shots leave the list before the rest are updated; paused ones are not Stopped and
  // stay, so UnPause can still find them.
  std::erase_if(oneShots_, [&](const OneShot& s) { return backend.State(s.voice) == VoiceState::Stopped; });
  for (auto& s : oneShots_) backend.Set(s.voice, Params(s.volumeScale, false));
}

MM_REGISTER(AudioSource) {
  type.Field("clip", &AudioSource::clip);
  type.Field("volume", &AudioSource::volume);
  type.Field("pitch", &AudioSource::pitch);
  type.Field("spatialBlend", &AudioSource::spatialBlend);
  type.Field("mute", &AudioSource::mute);
  type.Field("loop", &AudioSource::loop);
  type.Field("playOnAwake", &AudioSource::playOnAwake);
  type.Field("channel", &AudioSource::channel);
  type.Op("Play", &AudioSource::Play);
  type.Op("Pause", &AudioSource::Pause);
  type.Op("UnPause", &AudioSource::UnPause);
  type.Op("Stop", &AudioSource::Stop);
}

}  // namespace mm
