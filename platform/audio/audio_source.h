#pragma once
// Plays clips at its object: one main clip (play, pause, stop, loop) and any number of one-shots.
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_channel.h"
#include "platform/engine/component.h"

namespace mm {

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 1;
  float pitch = 1;
  float spatialBlend = 0;  // 0 flat, 1 fully positional
  bool mute = false;       // keeps playing, unheard
  bool loop = false;
  bool playOnAwake = true;
  AudioChannel channel = AudioChannel::Effects;

  // Plays `clip` from the start; after Pause it resumes instead.
  void Play();
  // Plays `once` over whatever is playing, with the source's settings scaled by `volumeScale`.
  void PlayOneShot(const AudioClipRef& once, float volumeScale = 1.0f);
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  // Seconds into the main clip.
  float time() const;
  // The gain the main clip is mixed at since the last hand-over; 0 when it is not playing.
  float MixedGain() const;
  // Seconds of `clip`, 0 without one.
  float ClipLength() const;

  void OnEnable() override;
  void OnDisable() override;
  // Hands the current settings and position to the backend; once a frame.
  void Sync(AudioBackend& backend);

 private:
  struct OneShot {
    AudioBackend::Voice voice;
    float volumeScale;
  };
  VoiceParams Params(float volumeScale, bool looping) const;
  bool CanPlay(const AudioClipRef& c) const;

  AudioBackend::Voice main_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace mm
