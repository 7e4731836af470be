#include "platform/render/primitive_mesh.h"

#include <cmath>

#include "platform/render/enum_names.h"

namespace mm {

namespace {

constexpr int kSegments = 24;
constexpr int kRings = 12;

constexpr EnumNames<PrimitiveMesh, 6> kNames{{{{PrimitiveMesh::Box, "Box"},
                                               {PrimitiveMesh::Sphere, "Sphere"},
                                               {PrimitiveMesh::Cylinder, "Cylinder"},
                                               {PrimitiveMesh::Capsule, "Capsule"},
                                               {PrimitiveMesh::Plane, "Plane"},
                                               {PrimitiveMesh::Cone, "Cone"}}}};

// A point of a profile revolved about the Y axis: radius, height and the normal in the (r, y) plane.
struct ProfilePoint {
  float r, y, nr, ny;
};

class Builder {
 public:
  MeshGeometry mesh;

  uint32_t Vertex(Vec3 p, Vec3 n) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(n.Normalized());
    return static_cast<uint32_t>(mesh.positions.size() - 1);
  }
  // Drops slivers where a ring shrinks to a point (poles, apex).
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& p = mesh.positions;
    if (Cross(p[b] - p[a], p[c] - p[a]).Length() < 1e-9f) return;
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  }
  // Corners centre ± u ± v; u × v is the face's outward normal.
  void Quad(Vec3 centre, Vec3 u, Vec3 v) {
    Vec3 n = Cross(u, v);
    uint32_t a = Vertex(centre - u - v, n), b = Vertex(centre + u - v, n), c = Vertex(centre + u + v, n),
             d = Vertex(centre - u + v, n);
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // Profile from top to bottom.
  void Revolve(const std::vector<ProfilePoint>& profile) {
    auto first = static_cast<uint32_t>(mesh.positions.size());
    for (const auto& pp : profile)
      for (int j = 0; j <= kSegments; ++j) {
        float a = 2 * kPi * static_cast<float>(j) / kSegments;
        Vertex({pp.r * std::cos(a), pp.y, pp.r * std::sin(a)}, {pp.nr * std::cos(a), pp.ny, pp.nr * std::sin(a)});
      }
    const uint32_t row = kSegments + 1;
    for (uint32_t i = 0; i + 1 < profile.size(); ++i)
      for (uint32_t j = 0; j < kSegments; ++j) {
        uint32_t p00 = first + i * row + j, p01 = p00 + 1, p10 = p00 + row, p11 = p10 + 1;
        Triangle(p00, p01, p10);
        Triangle(p01, p11, p10);
      }
  }
  void Disc(float y, float radius, bool facingUp) {
    Vec3 n{0, facingUp ? 1.0f : -1.0f, 0};
    uint32_t centre = Vertex({0, y, 0}, n);
    auto first = static_cast<uint32_t>(mesh.positions.size());
    for (int j = 0; j <= kSegments; ++j) {
      float a = 2 * kPi * static_cast<float>(j) / kSegments;
      Vertex({radius * std::cos(a), y, radius * std::sin(a)}, n);
    }
    for (uint32_t j = 0; j < kSegments; ++j) {
      if (facingUp)
        Triangle(centre, first + j + 1, first + j);
      else
        Triangle(centre, first + j, first + j + 1);
    }
  }
};

// Rings of a sphere of radius 0.5 from the north pole down; the two halves pushed apart by `stretch`.
std::vector<ProfilePoint> SphereProfile(float stretch) {
  std::vector<ProfilePoint> out;
  for (int i = 0; i <= kRings; ++i) {
    float lat = kPi / 2 - kPi * static_cast<float>(i) / kRings;
    // Exactly 0 at the poles: a rounding-size radius would leave slivers facing either way.
    float r = i == 0 || i == kRings ? 0.0f : 0.5f * std::cos(lat), y = 0.5f * std::sin(lat);
    bool north = i < kRings / 2;
    if (i == kRings / 2 && stretch > 0) out.push_back({r, y + stretch, std::cos(lat), std::sin(lat)});
    out.push_back({r, y + (north ? stretch : -stretch), std::cos(lat), std::sin(lat)});
  }
  return out;
}

MeshGeometry Build(PrimitiveMesh kind) {
  Builder b;
  const Vec3 x{0.5f, 0, 0}, y{0, 0.5f, 0}, z{0, 0, 0.5f};
  switch (kind) {
    case PrimitiveMesh::Box:
      b.Quad(x, y, z);
      b.Quad(-1 * x, z, y);
      b.Quad(y, z, x);
      b.Quad(-1 * y, x, z);
      b.Quad(z, x, y);
      b.Quad(-1 * z, y, x);
      break;
    case PrimitiveMesh::Sphere:
      b.Revolve(SphereProfile(0));
      break;
    case PrimitiveMesh::Capsule:
      b.Revolve(SphereProfile(0.5f));
      break;
    case PrimitiveMesh::Cylinder:
      b.Revolve({{0.5f, 1, 1, 0}, {0.5f, -1, 1, 0}});
      b.Disc(1, 0.5f, true);
      b.Disc(-1, 0.5f, false);
      break;
    case PrimitiveMesh::Cone: {
      // The slant normal of a cone of radius 0.5 and height 1.
      float nr = 1 / std::sqrt(1.25f), ny = 0.5f / std::sqrt(1.25f);
      b.Revolve({{0, 1, nr, ny}, {0.5f, 0, nr, ny}});
      b.Disc(0, 0.5f, false);
      break;
    }
    case PrimitiveMesh::Plane:
      b.Quad({}, {0, 0, 5}, {5, 0, 0});
      break;
  }
  return std::move(b.mesh);
}

}  // namespace

const MeshGeometry& PrimitiveGeometry(PrimitiveMesh mesh) {
  static const std::array<MeshGeometry, 6> all = {Build(PrimitiveMesh::Box),      Build(PrimitiveMesh::Sphere),
                                                  Build(PrimitiveMesh::Cylinder), Build(PrimitiveMesh::Capsule),
                                                  Build(PrimitiveMesh::Plane),    Build(PrimitiveMesh::Cone)};
  return all[static_cast<size_t>(mesh)];
}

const char* PrimitiveName(PrimitiveMesh mesh) { return kNames.Name(mesh); }

void FieldCodec<PrimitiveMesh>::Read(PrimitiveMesh& out, const nlohmann::json& j, LoadContext&) { kNames.Read(out, j); }

}  // namespace mm
