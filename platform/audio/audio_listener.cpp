/*
 * Enrols the listener with Audio while it is enabled and withdraws it when disabled.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio.h"
#include "platform/engine/type_registry.h"

namespace mm {

void AudioListener::OnEnable() { Audio::Add(*this); }
void AudioListener::OnDisable() { Audio::Remove(*this); }

MM_REGISTER(AudioListener) {}

}  // namespace mm
