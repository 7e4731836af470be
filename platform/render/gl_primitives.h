#pragma once
// Vertex data of the primitive shapes, built once per shape when the drawer starts. Sizes as the render
// model gives them: a box of side 1, a sphere of diameter 1, a cylinder and a capsule of height 2 and
// diameter 1, all centred on the origin; a plane of 10 x 10 on y = 0 facing up; a cone 1 across at its
// base on y = 0 with its apex at y = 1.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/primitive_mesh.h"

namespace mm {

inline constexpr int kPrimitiveMeshCount = 6;

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // triangles
};

// Round shapes come in two: in full, and with fewer steps for shapes drawn small on the screen.
MeshData BuildPrimitive(PrimitiveMesh mesh, MeshDetail detail = MeshDetail::Full);

}  // namespace mm
