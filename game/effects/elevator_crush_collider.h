#pragma once
// A crushing trigger (under an elevator, between closing walls): the first time the player enters it,
// the player dies and the squish sounds where the player stood. It never fires again.
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace mm {

class ElevatorCrushCollider : public Component {
 public:
  AudioClipRef squishSnd;
  bool fxPlayed = false;

  // What the component editor does when it adds this component: an object without a collider gets a
  // trigger box. An existing collider is left as it is.
  void Reset();

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace mm
