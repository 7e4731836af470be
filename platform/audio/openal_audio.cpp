/*
 * Mixes voices through OpenAL: a voice number maps to one AL source, and a clip to one AL buffer,
 * filled on first use and shared by its voices. The AL listener stays at the origin; SetListener
 * stores the pose, and positions are converted to listener space whenever a voice is started or
 * set. MakeOpenALAudio opens the device and context, which the backend then owns and closes.
 */
#include "platform/audio/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "platform/audio/voice_table.h"
#include "platform/core/log.h"

namespace mm {

namespace {

// Sources are placed relative to the listener, so a partly spatial blend can pull them towards it.
Vec3 ListenerSpace(const ListenerPose& listener, const VoiceParams& p) {
  // With an unrotated listener at the origin, a sound at (0, 0, 10) and a blend of 0.5, the result
  // is (0, 0, -5): half as far, straight ahead. A blend of 0 puts the sound on the listener,
  // without direction or distance.
  Vec3 local = listener.rotation.Inverse() * (p.position - listener.position);
  local = local * p.spatialBlend;
  return {local.x, local.y, -local.z};  // OpenAL looks down -Z
}

class OpenALAudio final : public AudioBackend {
 public:
  // Needs the context to be current already, since it makes an AL call.
  OpenALAudio(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    alListener3f(AL_POSITION, 0, 0, 0);
  }
  ~OpenALAudio() override {
    // The order matters: AL refuses to delete a buffer that a source still uses, and both need the
    // current context. The context is released before it is destroyed, and the device closes last.
    StopAll();
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }
  const char* Name() const override { return "OpenAL"; }

  Voice Start(const AudioClipRef& clip, const VoiceParams& params) override {
    ALuint buffer = BufferFor(clip);
    if (!buffer) return 0;
    ALuint source = 0;
    // Reading the error clears it, so the check below sees only what alGenSources reports.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
      Log::Warning("Sound: no free voice, clip " + clip->name() + " not played");
      return 0;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Makes AL take positions as offsets from the listener, which is what ListenerSpace returns.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // Settings go in before playback, so the first samples are already mixed at the right gain,
    // pitch and place.
    Apply(source, params);
    alSourcePlay(source);
    return sources_.Add(source);
  }
  void Set(Voice voice, const VoiceParams& params) override {
    if (ALuint s = Find(voice)) Apply(s, params);
  }
  void SetPaused(Voice voice, bool paused) override {
    ALuint s = Find(voice);
    if (!s) return;
    if (paused)
      alSourcePause(s);
    else
      alSourcePlay(s);
  }
  void Stop(Voice voice) override {
    ALuint s = Find(voice);
    if (!s) return;
    Delete(s);
    sources_.Remove(voice);
  }
  VoiceState State(Voice voice) const override { return SourceState(Find(voice)); }
  static VoiceState SourceState(ALuint s) {
    if (!s) return VoiceState::Stopped;
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) return VoiceState::Paused;
    // A source still in its initial state counts as playing, so Advance does not take it for an
    // ended one and delete it.
    return state == AL_PLAYING || state == AL_INITIAL ? VoiceState::Playing : VoiceState::Stopped;
  }
  float Offset(Voice voice) const override {
    ALfloat seconds = 0;
    if (ALuint s = Find(voice)) alGetSourcef(s, AL_SEC_OFFSET, &seconds);
    return seconds;
  }
  float Gain(Voice voice) const override {
    ALfloat gain = 0;
    if (ALuint s = Find(voice)) alGetSourcef(s, AL_GAIN, &gain);
    return gain;
  }
  void SetListener(const ListenerPose& pose) override {
    // Only the gain goes to AL. Voices that already play move with the new pose at their next Set.
    listener_ = pose;
    alListenerf(AL_GAIN, pose.gain);
  }
  // The mixer keeps its own time; ended voices give their sources back here.
  void Advance(float) override {
    // A device has a limited number of sources, so ended ones must be freed for Start to keep
    // finding new ones. Paused ones are kept.
    sources_.RemoveIf([](ALuint source) {
      if (SourceState(source) != VoiceState::Stopped) return false;
      Delete(source);
      return true;
    });
  }
  void SetSuspended(bool on) override {
    // Pausing a device is an optional extension, so its functions are fetched by name; without it
    // this call changes nothing.
    if (!alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) return;
    auto change = reinterpret_cast<void (*)(ALCdevice*)>(
        alcGetProcAddress(device_, on ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (change) change(device_);
  }
  void StopAll() override {
    sources_.ForEach([](ALuint source) { Delete(source); });
    sources_.Clear();
  }

 private:
  struct BufferEntry {
    AudioClipRef clip;  // the samples stay alive as long as the buffer
    ALuint buffer;
  };

  ALuint Find(Voice voice) const {
    const ALuint* s = sources_.Find(voice);
    return s ? *s : 0;
  }
  static void Delete(ALuint source) {
    // Deleting the source also detaches its buffer, which stays in buffers_ for the next voice of
    // the same clip.
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  void Apply(ALuint s, const VoiceParams& p) {
    Vec3 at = ListenerSpace(listener_, p);
    // AL rejects a negative gain or a pitch that is not positive and would keep the previous
    // value, hence the lower bounds.
    alSourcef(s, AL_GAIN, std::max(p.gain, 0.0f));
    alSourcef(s, AL_PITCH, std::max(p.pitch, 0.01f));
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    alSource3f(s, AL_POSITION, at.x, at.y, at.z);
  }
  ALuint BufferFor(const AudioClipRef& clip) {
    if (!clip || clip->samples() == 0) return 0;
    // The address is a reliable key because the entry holds a reference to the clip: while it
    // exists, no other clip can get that address.
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.buffer;
    const PcmSound& pcm = clip->pcm();
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    // The size is in bytes and counts the samples of both channels. AL positions mono buffers;
    // stereo ones normally play flat, whatever the source's position.
    alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      Log::Error("Sound: clip " + clip->name() + " could not be loaded into the device");
      // If no buffer was generated the name is still 0, which AL ignores here. The failure is not
      // remembered, so the next Start tries again.
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  ListenerPose listener_;
  std::unordered_map<const AudioClip*, BufferEntry> buffers_;
  VoiceTable<ALuint> sources_;
};

// ALSA's complaints (no card, no "default" device) are for the log file, not the player's terminal.
extern "C" void AlsaToLog(const char* file, int line, const char* function, int, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  // Longer messages are cut to 511 characters and still end in a terminator.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Log::Info(std::string("Sound: ALSA ") + (file ? file : "") + ":" + std::to_string(line) + " (" +
            (function ? function : "") + "): " + text);
}

// OpenAL Soft reaches ALSA through dlopen; with the library loaded here first it is the same one, and
// its error handler is ours. OpenAL Soft's own lines say no more than ours does; it stays quiet unless
// the player asked for its log.
void QuietSoundLibraries() {
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  // Opened once and never closed, so the library and the handler set in it stay in place for later
  // attempts to open a device.
  static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(AlsaToLog);
}

}  // namespace

std::unique_ptr<AudioBackend> MakeOpenALAudio(std::string& whyNot) {
  // Comes before the device opens, so that the log level and the ALSA handler are in place for
  // messages from opening it.
  QuietSoundLibraries();
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    whyNot = "no sound device opens";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    // Undoes just what was reached: the context may be null, but the device is open here and must
    // be closed.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    whyNot = "the sound device gives no context";
    return nullptr;
  }
  return std::make_unique<OpenALAudio>(device, context);
}

}  // namespace mm
