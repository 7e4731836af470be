#pragma once
// The mixer's channels: every source plays on one, and the player sets each channel's volume beside the
// master volume. Scene data names a source's channel ("Music").
#include <array>
#include <string_view>

#include "platform/engine/field_codec.h"

namespace mm {

enum class AudioChannel { Effects, Music, Interface };

inline constexpr std::array<std::string_view, 3> kAudioChannelNames = {"Effects", "Music", "Interface"};

template <>
struct FieldCodec<AudioChannel> {
  static void Read(AudioChannel& out, const nlohmann::json& j, LoadContext&);
  static nlohmann::json Write(AudioChannel v) { return kAudioChannelNames[static_cast<size_t>(v)]; }
  static void Copy(AudioChannel& d, const AudioChannel& s, const CopyContext&) { d = s; }
};

}  // namespace mm
