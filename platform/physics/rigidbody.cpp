/*
 * Forwards motion calls to the physics world through `body_`, which is null while no collider of
 * the object carries this body there. In that state reads give zero or false, and writes are
 * dropped rather than queued for later.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_world.h"

namespace mm {

Vec3 Rigidbody::velocity() const { return body_ ? PhysicsWorld::Velocity(*body_) : Vec3{}; }

void Rigidbody::SetVelocity(Vec3 v) {
  if (body_) PhysicsWorld::SetVelocity(*body_, v);
}

Vec3 Rigidbody::angularVelocity() const { return body_ ? PhysicsWorld::AngularVelocity(*body_) : Vec3{}; }

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (body_) PhysicsWorld::SetAngularVelocity(*body_, w);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (body_) PhysicsWorld::AddForce(*body_, force, nullptr, mode);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  // The pointer is to this call's own copy of the position, so it is valid only until the call
  // returns.
  if (body_) PhysicsWorld::AddForce(*body_, force, &position, mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (body_) PhysicsWorld::AddTorque(*body_, torque, mode);
}

// False also when there is no body, so it does not prove that the object is being simulated.
bool Rigidbody::IsSleeping() const { return body_ && PhysicsWorld::IsSleeping(*body_); }

void Rigidbody::WakeUp() {
  if (body_) PhysicsWorld::WakeUp(*body_);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Attach(*this); }

void Rigidbody::OnDisable() { PhysicsWorld::Get().Detach(*this); }

MM_REGISTER(Rigidbody) {
  // The minimum stays above zero because Bullet treats a body of zero mass as static.
  type.Field("mass", &Rigidbody::mass, {1e-4, 1e6, "kg"});
  type.Field("drag", &Rigidbody::drag, {0, 1000, "per second"});
  type.Field("angularDrag", &Rigidbody::angularDrag);
  type.Field("useGravity", &Rigidbody::useGravity);
  type.Field("isKinematic", &Rigidbody::isKinematic);
  type.Field("freezeRotation", &Rigidbody::freezeRotation);
}

}  // namespace mm
