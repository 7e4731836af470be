#pragma once
// The sound output of the game: the chosen backend, and the sources and listeners that feed it.
// Headless runs and tests play silently; the app asks for the device.
#include "platform/audio/audio_backend.h"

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

  // Kept up to date by the components while they are enabled.
  static void Add(AudioSource& source);
  static void Remove(AudioSource& source);
  static void Add(AudioListener& listener);
  static void Remove(AudioListener& listener);
};

}  // namespace mm
