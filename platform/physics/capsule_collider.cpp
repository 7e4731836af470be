/*
 * Describes a capsule for the physics world and registers its fields.
 */
#include "platform/physics/capsule_collider.h"

namespace mm {

ColliderShape CapsuleCollider::Shape() const {
  // An axis outside 0..2 is clamped, so 5 becomes 2.
  return {.kind = ColliderShape::Kind::Capsule, .radius = radius, .height = height, .axis = Clamp(direction, 0, 2)};
}

MM_REGISTER(CapsuleCollider) {
  RegisterColliderFields(type);
  type.Field("radius", &CapsuleCollider::radius);
  type.Field("height", &CapsuleCollider::height);
  type.Field("direction", &CapsuleCollider::direction);
}

}  // namespace mm
