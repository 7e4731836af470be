#pragma once
// Every button beneath its object clicks when pressed, as the menus' buttons do. The click plays on one
// interface voice kept across scene loads, so a button that leaves the scene (Home, Restart, Next) is
// still heard, and a pause that mutes the scene's sounds leaves it alone.
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace mm {

class ButtonClicks : public Component {
 public:
  static constexpr const char* kVoiceName = "InterfaceVoice";

  AudioClipRef clip;
  float volume = 0.8f;

  void OnStart() override;

 private:
  void Click() const;
};

}  // namespace mm
