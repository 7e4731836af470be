#include "platform/audio/silent_audio.h"

#include <cmath>
#include <unordered_map>

namespace mm {

namespace {

class SilentAudio final : public AudioBackend {
 public:
  const char* Name() const override { return "silent"; }

  Voice Start(const AudioClipRef& clip, const VoiceParams& params) override {
    if (!clip || clip->length() <= 0) return 0;
    Voice id = next_++;
    voices_[id] = {clip->length(), params, 0, false};
    return id;
  }
  void Set(Voice voice, const VoiceParams& params) override {
    if (auto* v = Find(voice)) v->params = params;
  }
  void SetPaused(Voice voice, bool paused) override {
    if (auto* v = Find(voice)) v->paused = paused;
  }
  void Stop(Voice voice) override { voices_.erase(voice); }
  VoiceState State(Voice voice) const override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return VoiceState::Stopped;
    return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
  }
  float Offset(Voice voice) const override {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : static_cast<float>(it->second.offset);
  }
  void SetListener(const ListenerPose&) override {}
  void Advance(float seconds) override {
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (AdvanceVoice(it->second, seconds)) {
        ++it;
      } else {
        it = voices_.erase(it);
      }
    }
  }
  void StopAll() override { voices_.clear(); }

 private:
  struct SilentVoice {
    float length;
    VoiceParams params;
    double offset;  // summed over many frames: keep the precision of the engine clock
    bool paused;
  };
  SilentVoice* Find(Voice voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
  }
  // False once the voice has ended.
  static bool AdvanceVoice(SilentVoice& v, float seconds) {
    if (v.paused) return true;
    v.offset += seconds * v.params.pitch;
    if (v.offset < v.length) return true;
    if (!v.params.loop) return false;
    v.offset = std::fmod(v.offset, v.length);
    return true;
  }

  std::unordered_map<Voice, SilentVoice> voices_;
  Voice next_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentAudio() { return std::make_unique<SilentAudio>(); }

}  // namespace mm
