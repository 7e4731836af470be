#pragma once
// The shapes every model is built from. Sizes: Box 1 on each side; Sphere 1 across; Cylinder and
// Capsule 1 across and 2 tall along Y; Plane 10 by 10 facing up; Cone 1 across at its base, 1 tall.
#include "platform/engine/field_codec.h"

namespace mm {

enum class PrimitiveMesh { Box, Sphere, Cylinder, Capsule, Plane, Cone };
// How finely a round shape is drawn: coarse when it is small on the screen.
enum class MeshDetail { Full, Coarse };

const char* PrimitiveName(PrimitiveMesh mesh);

template <>
struct FieldCodec<PrimitiveMesh> {
  static void Read(PrimitiveMesh& out, const nlohmann::json& j, LoadContext&);
  static nlohmann::json Write(PrimitiveMesh m) { return PrimitiveName(m); }
  static void Copy(PrimitiveMesh& d, const PrimitiveMesh& s, const CopyContext&) { d = s; }
};

}  // namespace mm
