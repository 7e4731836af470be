/*
 * Registers the marker component, with no fields or operations to expose.
 */
#include "game/effects/level_load_fade.h"

#include "platform/engine/type_registry.h"

namespace mm {

MM_REGISTER(LevelLoadFade) {}

}  // namespace mm
