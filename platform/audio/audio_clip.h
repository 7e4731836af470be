#pragma once
// A sound clip: samples in memory, loaded once from assets/sounds/NAME.wav and shared.
#include <memory>
#include <string>

#include "platform/audio/wav.h"
#include "platform/engine/field_codec.h"

namespace mm {

class AudioClip {
 public:
  AudioClip(std::string name, PcmSound pcm) : name_(std::move(name)), pcm_(std::move(pcm)) {}
  const std::string& name() const { return name_; }
  const PcmSound& pcm() const { return pcm_; }
  // Seconds.
  float length() const { return pcm_.Seconds(); }
  int frequency() const { return pcm_.sampleRate; }
  int channels() const { return pcm_.channels; }
  int samples() const { return pcm_.Frames(); }

 private:
  std::string name_;
  PcmSound pcm_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClips {
 public:
  // The clip of assets/sounds/NAME.wav; throws AssetError naming the file and the fault.
  static AudioClipRef Load(const std::string& name);
};

// In scene data a clip is its name under assets/sounds ("pistol_shot"), or null.
template <>
struct FieldCodec<AudioClipRef> {
  static void Read(AudioClipRef& out, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json Write(const AudioClipRef& clip);
  static void Copy(AudioClipRef& d, const AudioClipRef& s, const CopyContext&) { d = s; }
};

}  // namespace mm
