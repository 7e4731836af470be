#pragma once
// Plays a sound once at a point: a short-lived "TempAudio" object with its own source, removed when the
// clip ends. The scene's one player is reached through `instance`.
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class AudioSource;

class PlayAudioAtPos : public Component {
 public:
  // The last player created.
  static inline Handle<PlayAudioAtPos> instance;

  // `blend` 0 is flat, 1 fully positional. The source lives as long as the clip.
  AudioSource* PlayClipAt(const AudioClipRef& clip, Vec3 pos, float vol, float blend, float pitch);

  void OnCreate() override;
};

}  // namespace mm
