/*
 * Registers the interactable flag that Selectable adds to Component.
 */
#include "platform/ui/selectable.h"

#include "platform/engine/object.h"

namespace mm {

MM_REGISTER(Selectable) { type.Field("interactable", &Selectable::interactable); }

}  // namespace mm
