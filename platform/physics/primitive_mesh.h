#pragma once
// Triangle meshes of the built-in primitives ("Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"),
// in the object's local space: unit size, centred on the origin (the plane and quad lie flat on it).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/field_codec.h"

namespace mm {

struct PrimitiveMesh {
  std::vector<Vec3> vertices;
  std::vector<int> indices;  // three per triangle

  // The mesh of that name, or nullptr.
  static const PrimitiveMesh* Find(std::string_view name);
};

// A primitive by name in scene data; an unknown name is a load error.
struct PrimitiveRef {
  std::string name = "Cube";
  const PrimitiveMesh& mesh() const;
  bool operator==(const PrimitiveRef&) const = default;
};

template <>
struct FieldCodec<PrimitiveRef> {
  static void Read(PrimitiveRef& out, const nlohmann::json& j, LoadContext&);
  static nlohmann::json Write(const PrimitiveRef& p) { return p.name; }
  static void Copy(PrimitiveRef& d, const PrimitiveRef& s, const CopyContext&) { d = s; }
};

}  // namespace mm
