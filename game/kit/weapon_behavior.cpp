/*
 * Registers the weapon's settings by name; the shop reads zoomFOV and showAimingCrosshair from
 * templates under these same names, so rename them together.
 */
#include "game/kit/weapon_behavior.h"

#include "platform/engine/type_registry.h"

namespace mm {

MM_REGISTER(WeaponBehavior) {
  type.Field("unarmed", &WeaponBehavior::unarmed);
  type.Field("canZoom", &WeaponBehavior::canZoom);
  type.Field("showAimingCrosshair", &WeaponBehavior::showAimingCrosshair);
  type.Field("zoomFOV", &WeaponBehavior::zoomFOV);
  type.Field("hipPosition", &WeaponBehavior::hipPosition);
  type.Field("zoomPosition", &WeaponBehavior::zoomPosition);
}

}  // namespace mm
