/*
 * Loads sound clips by name through a cache for the whole process, and converts clip references
 * from and to scene data. Later loads of a name return the same object, which lets the OpenAL
 * backend share one device buffer by clip address. Errors change type on the way up: a WavError
 * becomes an AssetError, which the codec turns into a FieldError.
 */
#include "platform/audio/audio_clip.h"

#include <unordered_map>

#include "platform/core/process_state.h"
#include "platform/engine/assets.h"

namespace mm {

namespace {

std::unordered_map<std::string, AudioClipRef>& Cache() {
  static std::unordered_map<std::string, AudioClipRef> cache;
  return cache;
}

// A test may point the asset root elsewhere; a fresh process has read no clip.
[[maybe_unused]] const bool kResets = ProcessState::OnReset([] { Cache().clear(); });

}  // namespace

AudioClipRef AudioClips::Load(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::string relative = "sounds/" + name + ".wav";
  if (!Assets::Exists(relative)) throw AssetError(relative + ": no such sound clip");
  try {
    auto clip = std::make_shared<const AudioClip>(name, DecodeWav(Assets::ReadBytes(relative)));
    // Stored only after decoding succeeded, so a failed load leaves no entry and the next call
    // reads the file again.
    cache.emplace(name, clip);
    return clip;
  } catch (const WavError& e) {
    throw AssetError(relative + ": " + e.what());
  }
}

void FieldCodec<AudioClipRef>::Read(AudioClipRef& out, const nlohmann::json& j, LoadContext&) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  if (!j.is_string()) codec::Fail("a sound clip name", j);
  try {
    out = AudioClips::Load(j.get<std::string>());
  } catch (const AssetError& e) {
    throw FieldError(e.what());
  }
}

nlohmann::json FieldCodec<AudioClipRef>::Write(const AudioClipRef& clip) {
  return clip ? nlohmann::json(clip->name()) : nlohmann::json();
}

}  // namespace mm
