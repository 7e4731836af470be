#include "platform/physics/physics.h"

#include "platform/physics/physics_world.h"

namespace mm {

Object* RaycastHit::object() const {
  Collider* c = collider.Get();
  return c ? &c->object() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider.Get();
  return c ? c->attachedRigidbody() : nullptr;
}

namespace Physics {

bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, unsigned layerMask,
             TriggerHits triggers) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask, TriggerHits triggers) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

Vec3 Gravity() { return PhysicsWorld::Get().gravity(); }

void SetGravity(Vec3 gravity) { PhysicsWorld::Get().SetGravity(gravity); }

}  // namespace Physics
}  // namespace mm
