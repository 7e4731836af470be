#pragma once
// The shapes every model is built from, and their triangles for the drawer.
//   Box: 1 on each side. Sphere: 1 across. Cylinder and Capsule: 1 across, 2 tall, along Y.
//   Plane: 10 by 10 on XZ, facing up. Cone: 1 across at its base on y = 0, apex at y = 1.
// All are centred on the origin except the plane (at y = 0) and the cone (base at y = 0).
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/field_codec.h"

namespace mm {

enum class PrimitiveMesh { Box, Sphere, Cylinder, Capsule, Plane, Cone };

struct MeshGeometry {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

// Built once per kind and kept.
const MeshGeometry& PrimitiveGeometry(PrimitiveMesh mesh);
const char* PrimitiveName(PrimitiveMesh mesh);

template <>
struct FieldCodec<PrimitiveMesh> {
  static void Read(PrimitiveMesh& out, const nlohmann::json& j, LoadContext&);
  static nlohmann::json Write(PrimitiveMesh m) { return PrimitiveName(m); }
  static void Copy(PrimitiveMesh& d, const PrimitiveMesh& s, const CopyContext&) { d = s; }
};

}  // namespace mm
