/*
 * Passes the component's own enabling and disabling on to the place object, and does nothing when
 * the handle is empty.
 */
#include "game/level/level_place.h"

#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"

namespace mm {

void LevelPlace::OnEnable() {
  if (Object* p = place.Get()) p->SetActive(true);
}

void LevelPlace::OnDisable() {
  if (Object* p = place.Get()) p->SetActive(false);
}

MM_REGISTER(LevelPlace) { type.Field("place", &LevelPlace::place); }

}  // namespace mm
