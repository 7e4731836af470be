#pragma once
// The short tune that tells the player how the level ended, played the moment it is decided: a win when
// the last target falls, a loss at the first failure. One sting a level; a failure after the win (a
// bottle knocked down after the last shot) plays none.
#include <vector>

#include "game/state/event_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace mm {

class ResultSting : public Component {
 public:
  AudioClipRef wonSting;
  AudioClipRef lostSting;

  void OnEnable() override;
  void OnDisable() override;
  void Won();
  void Lost();

 private:
  std::vector<EventBinding> Bindings();
  void Play(const AudioClipRef& sting);
  bool played_ = false;
};

}  // namespace mm
