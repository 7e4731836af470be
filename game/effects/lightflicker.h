#pragma once
// Drives the light on its own object along its own row of a noise field, for lamps and fires.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/render/light.h"

namespace mm {

class Lightflicker : public Component {
 public:
  float minFlickerIntensity = 0.5f;
  float maxFlickerIntensity = 2.5f;
  Handle<Light> mylight;
  float randomintensity = 0;

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace mm
