/*
 * Passes game code's queries on to the physics world and keeps the table of layer pairs that
 * ignore each other, which the world's dispatcher reads when it filters pairs.
 */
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
namespace {

// Bit b of entry a: layers a and b ignore each other.
unsigned ignored[32] = {};

bool IsLayer(int l) { return l >= 0 && l < 32; }

}  // namespace

bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, unsigned layerMask,
             TriggerHits triggers) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask, TriggerHits triggers) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

Vec3 Gravity() { return PhysicsWorld::Get().gravity(); }

void SetGravity(Vec3 gravity) { PhysicsWorld::Get().SetGravity(gravity); }

void IgnoreLayerCollision(int a, int b, bool ignore) {
  // The array index and the shift in LayerBit are only defined for 0..31, so other numbers change
  // nothing.
  if (!IsLayer(a) || !IsLayer(b)) return;
  if (ignore) {
    // Both entries are written so the answer is the same in either order: for 3 and 5, bit 5 of
    // entry 3 and bit 3 of entry 5.
    ignored[a] |= LayerBit(b);
    ignored[b] |= LayerBit(a);
  } else {
    ignored[a] &= ~LayerBit(b);
    ignored[b] &= ~LayerBit(a);
  }
}

bool GetIgnoreLayerCollision(int a, int b) { return IsLayer(a) && IsLayer(b) && (ignored[a] & LayerBit(b)) != 0; }

}  // namespace Physics
}  // namespace mm
