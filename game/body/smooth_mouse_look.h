#pragma once
// Turns the player's view with the look input, scaled by the sensitivity the player sets with a slider
// and keeps in the store under "Senstivity". The level setup enables it once the player is placed.
#include "game/body/look_component.h"

namespace mm {

class Slider;

class SmoothMouseLook : public LookComponent {
 public:
  static constexpr float kDefaultSensitivity = 0.007f;
  // The share of the look's speed left while aim assist holds the view over a target.
  static constexpr float kAssistedShare = 0.5f;

  Handle<Slider> senstivitySlider;

  // Bound to the slider's change: the slider's value becomes the sensitivity and is stored at once.
  void ChangeSensitivity();

  void OnStart() override;
  void OnFrame() override;

  // What the sensitivity is multiplied by this frame: through the sights the look turns in proportion
  // to the width of the view (the player's zoom sensitivity bends that curve), and aim assist slows it
  // over a target.
  float AimScale() const;

 private:
  static bool OverTarget();
};

}  // namespace mm
