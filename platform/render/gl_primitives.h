#pragma once
// Vertex data of the primitive shapes, built once per shape. Sizes follow one convention: a cube of
// side 1, a sphere of diameter 1, a cylinder and a capsule of height 2 and diameter 1, a plane of
// 10 x 10 facing up, a quad of 1 x 1 facing the camera (-Z). All are centred on the origin.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace mm {

enum class PrimitiveShape : std::uint8_t { Cube, Sphere, Cylinder, Capsule, Plane, Quad };
inline constexpr int kPrimitiveShapeCount = 6;

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // triangles
};

MeshData BuildPrimitive(PrimitiveShape shape);

}  // namespace mm
