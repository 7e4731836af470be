/*
 * Ties each primitive shape to its name in data. One table serves both directions: Read finds the
 * shape for a name, and PrimitiveName gives the name that the codec's Write returns as JSON.
 */
#include "platform/render/primitive_mesh.h"

#include "platform/engine/enum_names.h"

namespace mm {

namespace {
// A shape added to the enum needs an entry here, with the count raised to match.
constexpr EnumNames<PrimitiveMesh, 6> kNames{{{{PrimitiveMesh::Box, "Box"},
                                               {PrimitiveMesh::Sphere, "Sphere"},
                                               {PrimitiveMesh::Cylinder, "Cylinder"},
                                               {PrimitiveMesh::Capsule, "Capsule"},
                                               {PrimitiveMesh::Plane, "Plane"},
                                               {PrimitiveMesh::Cone, "Cone"}}}};
}  // namespace

const char* PrimitiveName(PrimitiveMesh mesh) { return kNames.Name(mesh); }

void FieldCodec<PrimitiveMesh>::Read(PrimitiveMesh& out, const nlohmann::json& j, LoadContext&) { kNames.Read(out, j); }

}  // namespace mm
