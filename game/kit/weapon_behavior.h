#pragma once
// A weapon of the player's rig, as the player's aiming sees it: whether it is the empty hands, whether
// it zooms, its zoomed field of view and where it is held at the hip and in the sights.
#include "platform/core/math.h"
#include "platform/engine/component.h"

namespace mm {

class WeaponBehavior : public Component {
 public:
  bool unarmed = false;
  bool canZoom = true;
  // False for scoped weapons: the scope picture replaces the crosshair.
  bool showAimingCrosshair = true;
  float zoomFOV = 45;
  // The weapon's place before the main camera, in metres.
  Vec3 hipPosition{0.2f, -0.22f, 0.45f};
  Vec3 zoomPosition{0, -0.12f, 0.3f};
};

}  // namespace mm
