#pragma once
// No output: voices advance by the frame time and end with their clip, as if heard.
#include <memory>

#include "platform/audio/audio_backend.h"

namespace mm {

std::unique_ptr<AudioBackend> MakeSilentAudio();

}  // namespace mm
