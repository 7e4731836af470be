/*
 * Describes the collider as a sphere of the current radius and registers that radius beside the
 * shared collider fields.
 */
#include "platform/physics/sphere_collider.h"

namespace mm {

ColliderShape SphereCollider::Shape() const { return {.kind = ColliderShape::Kind::Sphere, .radius = radius}; }

MM_REGISTER(SphereCollider) {
  RegisterColliderFields(type);
  type.Field("radius", &SphereCollider::radius);
}

}  // namespace mm
