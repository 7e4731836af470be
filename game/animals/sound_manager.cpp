/*
 * Turns an animal's name into one of eight clips through a fixed table and plays it on the audio
 * source found on the same object at start.
 */
#include "game/animals/sound_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/object.h"

namespace mm {

void SoundManager::OnStart() { audioSource = object().GetHandle<AudioSource>(); }

// Returns a pointer into this component's own fields, not a copy, so it is good only while the
// component lives. "Wolf" gives wolfSound, "wolf" gives null.
const AudioClipRef* SoundManager::CryOf(const std::string& animalName) const {
  const struct {
    const char* name;
    const AudioClipRef& clip;
  } cries[] = {{"Fox", foxSound},       {"Deer", deerSound},         {"Wolf", wolfSound},
               {"HIPPOPOTAMUS", hippotmousSound}, {"BEAR", bearSound}, {"Gorilla", gorrilaSound},
               {"cheetah", cheetahSound}, {"LION", lionSound}};
  for (const auto& cry : cries)
    if (animalName == cry.name) return &cry.clip;
  return nullptr;
}

void SoundManager::PlayAnimalSound(const std::string& animalName) {
  const AudioClipRef* cry = CryOf(animalName);
  AudioSource* source = audioSource.Get();
  // A null `cry` means an unknown name, an empty `*cry` a known animal with no clip assigned;
  // either way nothing plays.
  if (cry && *cry && source) source->PlayOneShot(*cry);
}

MM_REGISTER(SoundManager) {
  type.Field("foxSound", &SoundManager::foxSound);
  type.Field("deerSound", &SoundManager::deerSound);
  type.Field("wolfSound", &SoundManager::wolfSound);
  type.Field("hippotmousSound", &SoundManager::hippotmousSound);
  type.Field("bearSound", &SoundManager::bearSound);
  type.Field("gorrilaSound", &SoundManager::gorrilaSound);
  type.Field("cheetahSound", &SoundManager::cheetahSound);
  type.Field("lionSound", &SoundManager::lionSound);
  type.Field("audioSource", &SoundManager::audioSource);
  type.Op("PlayAnimalSound", &SoundManager::PlayAnimalSound);
}

}  // namespace mm
