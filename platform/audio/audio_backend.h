#pragma once
// What a sound output does with voices (one playing clip each). The silent backend only keeps time;
// the OpenAL backend mixes for real.
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

namespace mm {

struct VoiceParams {
  float gain = 1;
  float pitch = 1;
  // 0 heard flat, 1 fully from `position`.
  float spatialBlend = 0;
  Vec3 position;
  bool loop = false;
};

struct ListenerPose {
  Vec3 position;
  Quat rotation;
  float gain = 1;  // 0 when no listener is enabled
};

enum class VoiceState { Stopped, Playing, Paused };

class AudioBackend {
 public:
  using Voice = unsigned;
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  // A new voice playing from the start; 0 when it cannot play.
  virtual Voice Start(const AudioClipRef& clip, const VoiceParams& params) = 0;
  virtual void Set(Voice voice, const VoiceParams& params) = 0;
  virtual void SetPaused(Voice voice, bool paused) = 0;
  virtual void Stop(Voice voice) = 0;
  // Stopped once the clip has ended (unless looping) or the voice was stopped; unknown voices too.
  virtual VoiceState State(Voice voice) const = 0;
  // Seconds into the clip.
  virtual float Offset(Voice voice) const = 0;
  // The gain the voice is mixed at now; 0 for unknown voices.
  virtual float Gain(Voice voice) const = 0;
  virtual void SetListener(const ListenerPose& pose) = 0;
  // In the background the device stops mixing altogether (a phone takes the output away); voices keep their
  // places and go on when resumed.
  virtual void SetSuspended(bool) {}
  // Once a frame with the real seconds that passed.
  virtual void Advance(float seconds) = 0;
  virtual void StopAll() = 0;
};

}  // namespace mm
