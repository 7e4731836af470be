#pragma once
// Aiming through the sights: while the player is zoomed the camera's field of view eases to the weapon
// in hand's zoomFOV and back after; the weapon eases between its hip and sight positions, lowered while
// it is being switched and dipped after a landing. Unzoomed, the view is as wide as the player chose.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Object;
class Camera;
class FPSPlayer;
class HeldWeapon;

class Ironsights : public Component {
 public:
  Handle<Object> gun;
  Handle<Object> gunObj;
  Handle<HeldWeapon> WeaponBehaviorComponent;
  // Lowers the weapon while it is switched; 0 holds it up.
  float switchMove = 0;
  // The landing dip, handed over by the camera every frame.
  float jumpAmt = 0;
  bool reloading = false;
  // Roll of the view, in degrees per unit of sideways input, when running and when walking.
  float sprintStrafeRoll = 2;
  float walkStrafeRoll = 1;
  // How fast the field of view and the weapon follow, per second.
  float zoomSpeed = 10;
  float gunSpeed = 12;

  void OnStart() override;
  void OnFrame() override;
  // Out of the sights at once, the view back to its own field (a result screen shows the whole scene).
  void LeaveZoom();

 private:
  void PlaceGun(bool zoomed, float t);

  Handle<Camera> camera_;
  Handle<FPSPlayer> player_;
};

}  // namespace mm
