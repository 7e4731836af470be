/*
 * Puts a collider into the physics world while it is enabled and looks up its body.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"

namespace mm {

Rigidbody* Collider::attachedRigidbody() const { return body_ ? PhysicsWorld::RigidbodyOf(*body_) : nullptr; }

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Collider::OnDisable() { PhysicsWorld::Get().Remove(*this); }

}  // namespace mm
