#pragma once
// Sound through OpenAL Soft on the default device.
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace mm {

// Null, with the reason in `whyNot`, when no device opens.
std::unique_ptr<AudioBackend> MakeOpenALAudio(std::string& whyNot);

}  // namespace mm
