#pragma once
// The air of a place: the sky's colour, the ambient light from above and below, the colour of the sky
// at and under the horizon and the distance fog. The first active one is drawn; without one the camera's
// background colour is the sky and the air keeps its defaults.
#include "platform/core/math.h"
#include "platform/engine/component.h"

namespace mm {

struct AirSettings {
  Color skyAmbient{0.42f, 0.47f, 0.56f};
  Color groundAmbient{0.22f, 0.2f, 0.18f};
  Color ground{0.33f, 0.31f, 0.28f};  // the sky below the horizon
  Color horizon{0, 0, 0, 0};          // the sky at the horizon and the fog; clear: a paler sky colour
  float fogStart = 30;
  float fogEnd = 160;
  bool operator==(const AirSettings&) const = default;
};

class Atmosphere : public Component {
 public:
  Color skyColor{0.5f, 0.65f, 0.84f, 1};
  AirSettings air;

  void OnEnable() override;
  void OnDisable() override;

  // The first enabled one of the active objects, or null.
  static const Atmosphere* Current();
};

}  // namespace mm
