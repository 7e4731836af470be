#pragma once
// The level's animal cries, by the exact name of the animal's object ("Fox", "HIPPOPOTAMUS", "cheetah").
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class AudioSource;

class SoundManager : public Component {
 public:
  AudioClipRef foxSound, deerSound, wolfSound, hippotmousSound, bearSound, gorrilaSound, cheetahSound, lionSound;
  Handle<AudioSource> audioSource;

  // Any other name, a different case or a suffix included, plays nothing.
  void PlayAnimalSound(const std::string& animalName);

  void OnStart() override;

 private:
  const AudioClipRef* CryOf(const std::string& animalName) const;
};

}  // namespace mm
