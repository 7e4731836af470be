/*
 * Enables the linked box collider when something enters; nothing here disables it again, and an
 * unset link is ignored.
 */
#include "game/effects/edge_climb_trigger_activate.h"

#include "platform/physics/box_collider.h"

namespace mm {

void EdgeClimbTriggerActivate::OnTriggerEnter(Collider&) {
  if (BoxCollider* trigger = triggerToActivate.Get()) trigger->SetEnabled(true);
}

MM_REGISTER(EdgeClimbTriggerActivate) { type.Field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate); }

}  // namespace mm
