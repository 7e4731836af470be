#pragma once
// The sound output of the game: the chosen backend, and the sources and listeners that feed it.
// Headless runs and tests play silently; the app asks for the device.
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_channel.h"

namespace mm {

class AudioSource;
class AudioListener;

class Audio {
 public:
  // Opens the sound device; when none opens, plays silently and says so in one log line.
  static bool UseDevice();
  static void UseSilent();
  static AudioBackend& Backend();
  // While the player is away (the window lost the focus) nothing is heard; sounds go on silently and
  // are heard again where they are when the player comes back.
  static void SetAway(bool away);
  // The game went to the background (true) or came back: silent, and the device suspended.
  static void SetSuspended(bool suspended);

  // The player's volumes, 0 to 1: a voice is heard at its source's volume times its channel's and the
  // master volume; muted, nothing is heard at all. Voices take changes at the next frame's hand-over.
  static void SetMasterVolume(float volume);
  static float MasterVolume();
  static void SetVolume(AudioChannel channel, float volume);
  static float Volume(AudioChannel channel);
  static void SetMuted(bool muted);
  static bool Muted();
  // What a voice on `channel` is multiplied by.
  static float ChannelGain(AudioChannel channel);

  // Kept up to date by the components while they are enabled.
  static void Add(AudioSource& source);
  static void Remove(AudioSource& source);
  static void Add(AudioListener& listener);
  static void Remove(AudioListener& listener);
};

}  // namespace mm
