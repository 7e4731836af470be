/*
 * Plays nothing but keeps the time of each voice, so callers can still follow playing, pausing,
 * looping and ending. Advance moves the voices and drops those whose clip has ended; a voice
 * missing from the table therefore counts as stopped. Between two calls of Advance no offset
 * changes.
 */
#include "platform/audio/silent_audio.h"

#include <cmath>

#include "platform/audio/voice_table.h"

namespace mm {

namespace {

class SilentAudio final : public AudioBackend {
 public:
  const char* Name() const override { return "silent"; }

  Voice Start(const AudioClipRef& clip, const VoiceParams& params) override {
    // An empty clip gets no voice; looping one would make AdvanceVoice divide by a length of zero.
    if (!clip || clip->length() <= 0) return 0;
    return voices_.Add({clip->length(), params, 0, false});
  }
  void Set(Voice voice, const VoiceParams& params) override {
    if (auto* v = Find(voice)) v->params = params;
  }
  void SetPaused(Voice voice, bool paused) override {
    if (auto* v = Find(voice)) v->paused = paused;
  }
  void Stop(Voice voice) override { voices_.Remove(voice); }
  VoiceState State(Voice voice) const override {
    const SilentVoice* v = voices_.Find(voice);
    if (!v) return VoiceState::Stopped;
    return v->paused ? VoiceState::Paused : VoiceState::Playing;
  }
  float Offset(Voice voice) const override {
    const SilentVoice* v = voices_.Find(voice);
    return v ? static_cast<float>(v->offset) : 0.0f;
  }
  float Gain(Voice voice) const override {
    const SilentVoice* v = voices_.Find(voice);
    return v ? v->params.gain : 0.0f;
  }
  void SetListener(const ListenerPose&) override {}
  void Advance(float seconds) override {
    voices_.RemoveIf([seconds](SilentVoice& v) { return !AdvanceVoice(v, seconds); });
  }
  void StopAll() override { voices_.Clear(); }

 private:
  struct SilentVoice {
    float length;
    VoiceParams params;
    double offset;  // summed over many frames: keep the precision of the engine clock
    bool paused;
  };
  SilentVoice* Find(Voice voice) { return voices_.Find(voice); }
  // False once the voice has ended.
  static bool AdvanceVoice(SilentVoice& v, float seconds) {
    // A paused voice keeps its offset and its place in the table, however long the pause.
    if (v.paused) return true;
    // Pitch scales the speed: at pitch 2 a step of 0.1 seconds moves 0.2 seconds into the clip.
    v.offset += seconds * v.params.pitch;
    if (v.offset < v.length) return true;
    if (!v.params.loop) return false;
    // The remainder copes with a step that spans several rounds: an offset of 1.25 in a clip of
    // 0.5 seconds becomes 0.25.
    v.offset = std::fmod(v.offset, v.length);
    return true;
  }

  VoiceTable<SilentVoice> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentAudio() { return std::make_unique<SilentAudio>(); }

}  // namespace mm
