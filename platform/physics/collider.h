#pragma once
// The shape of an object for physics. With a rigid body on the same object it moves with that body;
// without one it is static and follows its transform. A trigger reports overlaps and blocks nothing.
// The shape settings are read when the collider joins the world (enable); the scale is followed.
#include "platform/core/math.h"
#include "platform/engine/object.h"

namespace mm {

class Rigidbody;
struct PrimitiveMesh;
struct PhysicsBody;

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 size{1, 1, 1};   // box: full extents
  float radius = 0.5f;  // sphere, capsule
  float height = 2;     // capsule: end to end along `axis`
  int axis = 1;         // capsule: 0 x, 1 y, 2 z
  const PrimitiveMesh* mesh = nullptr;
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{};  // offset of the shape in the object's space

  virtual ColliderShape Shape() const = 0;
  // The rigid body this collider moves with, or nullptr when it is static or not in the world.
  Rigidbody* attachedRigidbody() const;
  bool InWorld() const { return body_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsBody* body_ = nullptr;
};

// A contact that began this physics step, as seen by one of the two colliders.
struct Collision {
  Collider* collider = nullptr;  // the other collider; valid during the callback
  Vec3 point;
  Vec3 normal;            // from the other collider towards this one
  Vec3 relativeVelocity;  // this body's velocity minus the other's, before the contact
  Object& object() const { return collider->object(); }
  Transform& transform() const { return collider->transform(); }
  Rigidbody* rigidbody() const { return collider->attachedRigidbody(); }
};

// Registers the fields that every collider type shares.
template <class T>
void RegisterColliderFields(TypeBuilder<T>& type) {
  type.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger));
  type.Field("center", static_cast<Vec3 T::*>(&Collider::center));
}

}  // namespace mm
