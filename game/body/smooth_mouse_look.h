#pragma once
// Turns the player's view with the look input, scaled by the sensitivity the player sets with a slider
// and keeps in the store under "Senstivity". The level setup enables it once the player is placed.
#include "game/body/look_component.h"

namespace mm {

class Slider;

class SmoothMouseLook : public LookComponent {
 public:
  static constexpr float kDefaultSensitivity = 0.007f;

  Handle<Slider> senstivitySlider;

  // Bound to the slider's change: the slider's value becomes the sensitivity and is stored at once.
  void ChangeSensitivity();

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace mm
