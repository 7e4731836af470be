/*
 * Keeps enabled atmospheres in a shared list in enable order, so the one in force is the one
 * enabled longest.
 */
#include "platform/render/atmosphere.h"

#include "platform/engine/type_registry.h"
#include "platform/render/enabled_list.h"

namespace mm {

void Atmosphere::OnEnable() { EnabledList<Atmosphere>::Add(this); }
void Atmosphere::OnDisable() { EnabledList<Atmosphere>::Remove(this); }

const Atmosphere* Atmosphere::Current() {
  const auto& all = EnabledList<Atmosphere>::All();
  return all.empty() ? nullptr : all.front();
}

MM_REGISTER(Atmosphere) {
  type.Field("skyColor", &Atmosphere::skyColor);
  // The air values sit in a nested struct, so each takes two member pointers but is registered
  // under a flat name.
  type.Field("skyAmbient", &Atmosphere::air, &AirSettings::skyAmbient);
  type.Field("groundAmbient", &Atmosphere::air, &AirSettings::groundAmbient);
  type.Field("ground", &Atmosphere::air, &AirSettings::ground);
  type.Field("horizon", &Atmosphere::air, &AirSettings::horizon);
  type.Field("fogStart", &Atmosphere::air, &AirSettings::fogStart);
  type.Field("fogEnd", &Atmosphere::air, &AirSettings::fogEnd);
}

}  // namespace mm
