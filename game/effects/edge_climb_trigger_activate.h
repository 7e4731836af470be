#pragma once
// Arms another trigger (the climb at a ledge) once anything has entered this one.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class BoxCollider;

class EdgeClimbTriggerActivate : public Component {
 public:
  Handle<BoxCollider> triggerToActivate;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace mm
