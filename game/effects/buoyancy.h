#pragma once
// Bobs its object up and down on the water, each at its own rate. The offset is added every frame, so
// the bob grows with the frame rate; the magnitudes in the levels are tuned for that.
#include "platform/engine/component.h"

namespace mm {

class Buoyancy : public Component {
 public:
  float frequencyMin = 1;
  float frequencyMax = 2;
  float magnitude = 0.0025f;
  float randomInterval = 0;

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace mm
