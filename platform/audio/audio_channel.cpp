/*
 * Reads a channel by exact, case-sensitive name; the position in kAudioChannelNames is the enum
 * value, so both must keep the same order.
 */
#include "platform/audio/audio_channel.h"

#include <string>

namespace mm {

void FieldCodec<AudioChannel>::Read(AudioChannel& out, const nlohmann::json& j, LoadContext&) {
  if (j.is_string())
    for (size_t i = 0; i < kAudioChannelNames.size(); ++i)
      if (j.get<std::string>() == kAudioChannelNames[i]) {
        out = static_cast<AudioChannel>(i);
        return;
      }
  codec::Fail("an audio channel (Effects, Music, Interface)", j);
}

}  // namespace mm
