#pragma once
// A looping sound under the game: the menus' tune, a place's air. The tune goes on from menu to menu
// (one copy is kept across their loads and ends in any other scene); a place's air gives way under
// gunshots and swells back after them.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class AudioSource;

class BackgroundLoop : public Component {
 public:
  // Scenes it plays on through; empty: it belongs to its own scene alone.
  std::vector<std::string> playsIn;
  bool duckUnderShots = false;
  float duckedShare = 0.3f;   // of its volume, while a shot rings
  float duckSeconds = 0.8f;   // after a shot before it swells back
  float swellSeconds = 1.2f;  // to come back from ducked to full

  // Something loud was heard (a shot): ducking loops give way for a moment. Game time.
  static void Loud(float now);

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  bool PlaysIn(const std::string& scene) const;
  void Duck();

  Handle<AudioSource> source_;
  float fullVolume_ = 1, share_ = 1;
};

}  // namespace mm
