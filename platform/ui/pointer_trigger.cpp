/*
 * Registers the three binding lists of PointerTrigger, so that scene data can fill them by name.
 */
#include "platform/ui/pointer_trigger.h"

#include "platform/engine/object.h"

namespace mm {

MM_REGISTER(PointerTrigger) {
  type.Field("onPointerDown", &PointerTrigger::onPointerDown);
  type.Field("onPointerUp", &PointerTrigger::onPointerUp);
  type.Field("onPointerClick", &PointerTrigger::onPointerClick);
}

}  // namespace mm
