/*
 * Describes a box by its full extents and registers the fields for it.
 */
#include "platform/physics/box_collider.h"

namespace mm {

ColliderShape BoxCollider::Shape() const { return {.kind = ColliderShape::Kind::Box, .size = size}; }

MM_REGISTER(BoxCollider) {
  RegisterColliderFields(type);
  type.Field("size", &BoxCollider::size);
}

}  // namespace mm
