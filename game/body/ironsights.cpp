/*
 * Each frame the player's zoomed flag and the weapon in hand choose two targets, and the main
 * camera's field of view and the held object's local position each move part of the remaining way
 * to theirs. The player and camera are looked up once at start and kept as handles, which are
 * checked again at each use.
 */
#include "game/body/ironsights.h"

#include "game/body/fps_player.h"
#include "game/body/held_weapon.h"
#include "game/state/settings.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"

namespace mm {

void Ironsights::OnStart() {
  player_ = object().GetHandle<FPSPlayer>();
  if (Camera* camera = Camera::main()) {
    camera_ = camera->Self<Camera>();
    camera->fieldOfView = Settings::Get(SettingId::FieldOfView);
  }
}

void Ironsights::OnFrame() {
  const FPSPlayer* player = player_.Get();
  const HeldWeapon* weapon = WeaponBehaviorComponent.Get();
  // Without a weapon the view counts as unzoomed, so the weapon is dereferenced below only when it
  // exists.
  const bool zoomed = player && player->zoomed && weapon;
  const float dt = Time::Delta();
  const float hip = Settings::Get(SettingId::FieldOfView);
  // At zoomSpeed 10 a frame of 0.02 s covers 0.2 of the gap: from 60 towards 40 the view goes to
  // 56, then 52.8.
  if (Camera* camera = camera_.Get())
    camera->fieldOfView = Lerp(camera->fieldOfView, zoomed ? weapon->ZoomFieldOfView() : hip, dt * zoomSpeed);
  PlaceGun(zoomed, dt * gunSpeed);
}

void Ironsights::LeaveZoom() {
  // The flag has to be cleared too, or the next OnFrame would ease the view back into the zoom.
  if (FPSPlayer* player = player_.Get()) player->zoomed = false;
  if (Camera* camera = camera_.Get()) camera->fieldOfView = Settings::Get(SettingId::FieldOfView);
}

void Ironsights::PlaceGun(bool zoomed, float t) {
  Object* held = gun.Get();
  const HeldWeapon* weapon = WeaponBehaviorComponent.Get();
  if (!held || !weapon) return;
  // The offsets go into the target, not the position, so they are eased like the rest.
  const Vec3 pose = weapon->ViewPosition(zoomed) + Vec3{0, switchMove + jumpAmt, 0};
  Transform& place = held->transform();
  place.SetLocalPosition(Lerp(place.localPosition(), pose, t));
}

MM_REGISTER(Ironsights) {
  type.Field("gun", &Ironsights::gun);
  type.Field("gunObj", &Ironsights::gunObj);
  type.Field("WeaponBehaviorComponent", &Ironsights::WeaponBehaviorComponent);
  type.Field("switchMove", &Ironsights::switchMove);
  type.Field("jumpAmt", &Ironsights::jumpAmt);
  type.Field("reloading", &Ironsights::reloading);
  type.Field("sprintStrafeRoll", &Ironsights::sprintStrafeRoll);
  type.Field("walkStrafeRoll", &Ironsights::walkStrafeRoll);
  type.Field("zoomSpeed", &Ironsights::zoomSpeed);
  type.Field("gunSpeed", &Ironsights::gunSpeed);
}

}  // namespace mm
