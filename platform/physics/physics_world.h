#pragma once
// The simulated world (Bullet behind it). Each fixed step, after the components' physics steps: moved
// transforms are pushed to their bodies, the world is stepped, simulated bodies move their transforms,
// then trigger (enter, stay every step, exit) and collision-enter callbacks go to the components of both
// objects. Removing or deactivating objects inside a callback is safe; a collider that leaves the world
// while inside a trigger gets its exit at once.
#include <memory>

#include "platform/engine/engine_system.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace mm {

class PhysicsWorld : public EngineSystem {
 public:
  static PhysicsWorld& Get();
  ~PhysicsWorld() override;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Attach(Rigidbody& body);
  void Detach(Rigidbody& body);

  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask, TriggerHits triggers,
               RaycastHit* hit);
  // Pushes transforms moved since the last step to their bodies (rays do this once per frame and step).
  void SyncTransforms();
  Vec3 gravity() const;
  void SetGravity(Vec3 gravity);
  int BodyCount() const;
  // Grows whenever a solid collider without a rigid body joins or leaves the world (level geometry).
  unsigned StaticGeometryVersion() const;

  void OnPhysicsStep(float dt) override;
  void OnReset() override;

  static Rigidbody* RigidbodyOf(const PhysicsBody& body);
  static Vec3 Velocity(const PhysicsBody& body);
  static void SetVelocity(PhysicsBody& body, Vec3 v);
  static Vec3 AngularVelocity(const PhysicsBody& body);
  static void SetAngularVelocity(PhysicsBody& body, Vec3 w);
  static void AddForce(PhysicsBody& body, Vec3 force, const Vec3* at, ForceMode mode);
  static void AddTorque(PhysicsBody& body, Vec3 torque, ForceMode mode);
  static bool IsSleeping(const PhysicsBody& body);
  static void WakeUp(PhysicsBody& body);

 private:
  PhysicsWorld();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mm
