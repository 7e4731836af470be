#pragma once
// Puts the object's collider under simulation: gravity, forces, contacts. The simulation moves the
// object's transform each physics step; moving the transform from code teleports the body. A kinematic
// body is moved only by its transform and pushes others. Settings changed at run time apply on the next step.
#include "platform/core/math.h"
#include "platform/engine/object.h"

namespace mm {

struct PhysicsBody;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;

  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(Vec3 w);
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // Resting bodies sleep until something touches or pushes them.
  bool IsSleeping() const;
  void WakeUp();
  // Whether a collider of this object carries this body in the world.
  bool InWorld() const { return body_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsBody* body_ = nullptr;
};

}  // namespace mm
