/*
 * Describes a primitive's triangles by pointer, without copying them, and registers the fields.
 */
#include "platform/physics/mesh_collider.h"

namespace mm {

ColliderShape MeshCollider::Shape() const { return {.kind = ColliderShape::Kind::Mesh, .mesh = &mesh.mesh()}; }

MM_REGISTER(MeshCollider) {
  RegisterColliderFields(type);
  type.Field("mesh", &MeshCollider::mesh);
}

}  // namespace mm
