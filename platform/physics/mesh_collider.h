#pragma once
// The triangles of a primitive. Static ones collide with the exact triangles; on a rigid body the
// mesh's convex hull is used, since moving triangle meshes are not simulated.
#include "platform/physics/collider.h"
#include "platform/physics/primitive_mesh.h"

namespace mm {

class MeshCollider : public Collider {
 public:
  PrimitiveRef mesh;
  ColliderShape Shape() const override;
};

}  // namespace mm
