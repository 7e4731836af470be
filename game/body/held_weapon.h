#pragma once
// The weapon in hand as the player's body and sights see it: what they need of it to zoom, show the
// crosshair and place it in the view, without knowing the weapon itself.
#include "platform/core/math.h"
#include "platform/engine/component.h"

namespace mm {

class HeldWeapon : public Component {
 public:
  // Armed, made for zooming, and not being reloaded.
  virtual bool AllowsZoom() const = 0;
  // The crosshair shows over an armed weapon that asks for it (while not zoomed).
  virtual bool ShowsCrosshair() const = 0;
  // The camera's field of view while zoomed through it.
  virtual float ZoomFieldOfView() const = 0;
  // Where it sits in the view: at the sights or at the hip.
  virtual Vec3 ViewPosition(bool zoomed) const = 0;
};

}  // namespace mm
