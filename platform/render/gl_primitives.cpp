#include "platform/render/gl_primitives.h"

#include <cmath>
#include <numbers>

namespace mm {
namespace {

// Steps around the vertical axis and from pole to pole, near and far.
struct Steps {
  // AddHemisphere halves `rings`, so it must be at least 2, and an odd value loses a step.
  int segments, rings;
};
constexpr Steps kFull{24, 16}, kCoarse{12, 8};

// Corners counter-clockwise seen from where `normal` faces, as every triangle of these shapes is: the
// drawer culls the back faces of closed ones.
void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
  // Indices are 16 bits wide, so a mesh must not exceed 65536 vertices; the largest here, the full
  // capsule, has 18 rings of 25, or 450.
  auto base = static_cast<std::uint16_t>(m.vertices.size());
  for (Vec3 p : {a, b, c, d}) m.vertices.push_back({p, normal});
  for (int i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<std::uint16_t>(base + i));
}

MeshData Box() {
  MeshData m;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      Vec3 n, u, v;
      if (axis == 0) n = {sign, 0, 0}, u = {0, 0, sign}, v = {0, 1, 0};
      if (axis == 1) n = {0, sign, 0}, u = {1, 0, 0}, v = {0, 0, sign};
      if (axis == 2) n = {0, 0, sign}, u = {-sign, 0, 0}, v = {0, 1, 0};
      Vec3 c = n * h;
      AddQuad(m, c - u * h - v * h, c - u * h + v * h, c + u * h + v * h, c + u * h - v * h, n);
    }
  return m;
}

// A surface of revolution: rings of (radius, height, normal in the r-y plane), stitched around Y.
struct Ring {
  float radius, y, nr, ny;
};

void Revolve(MeshData& m, const std::vector<Ring>& rings, int segments) {
  auto base = static_cast<std::uint16_t>(m.vertices.size());
  for (const Ring& r : rings)
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(segments);
      float c = std::cos(a), sn = std::sin(a);
      m.vertices.push_back({{r.radius * c, r.y, r.radius * sn}, Vec3{r.nr * c, r.ny, r.nr * sn}.Normalized()});
    }
  // The seam is stored twice, at angle 0 and at 2 pi, so a ring has one vertex more than segments
  // and i0 + 1 needs no wrap-around.
  const int stride = segments + 1;
  for (int r = 0; r + 1 < static_cast<int>(rings.size()); ++r)
    for (int s = 0; s < segments; ++s) {
      int i0 = base + r * stride + s, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
      for (int i : {i0, i2, i1, i1, i2, i3}) m.indices.push_back(static_cast<std::uint16_t>(i));
    }
}

// Half a sphere of `radius` around height `centreY`; the upper half when `up`.
void AddHemisphere(std::vector<Ring>& rings, float radius, float centreY, bool up, int ringCount) {
  // The lower half runs from pole to equator and the upper from equator to pole, so the rings keep
  // rising, as Revolve joins neighbours in the list.
  for (int i = 0; i <= ringCount / 2; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(ringCount / 2);
    float a = std::numbers::pi_v<float> * 0.5f * (up ? t : 1 - t);  // angle above the equator
    float ny = std::sin(a) * (up ? 1.0f : -1.0f), nr = std::cos(a);
    rings.push_back({radius * nr, centreY + radius * ny, nr, ny});
  }
}

MeshData Sphere(Steps steps) {
  std::vector<Ring> rings;
  AddHemisphere(rings, 0.5f, 0, false, steps.rings);
  rings.pop_back();  // the equator is shared
  AddHemisphere(rings, 0.5f, 0, true, steps.rings);
  MeshData m;
  Revolve(m, rings, steps.segments);
  return m;
}

void AddDisc(MeshData& m, float y, float ny, int segments) {
  auto centre = static_cast<std::uint16_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, ny, 0}});
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(segments);
    m.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)}, {0, ny, 0}});
  }
  for (int s = 0; s < segments; ++s) {
    int a = centre + 1 + s, b = a + 1;
    // Angles grow from +x towards +z, which winds the triangles to face down; a disc facing up
    // swaps its rim points.
    if (ny > 0) std::swap(a, b);
    for (int i : {static_cast<int>(centre), a, b}) m.indices.push_back(static_cast<std::uint16_t>(i));
  }
}

MeshData Cylinder(Steps steps) {
  MeshData m;
  Revolve(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, steps.segments);
  // The discs bring their own rim vertices, because the normal there is vertical while the wall's
  // is horizontal.
  AddDisc(m, -1, -1, steps.segments);
  AddDisc(m, 1, 1, steps.segments);
  return m;
}

MeshData Capsule(Steps steps) {
  std::vector<Ring> rings;
  AddHemisphere(rings, 0.5f, -0.5f, false, steps.rings);
  // Both equators stay: they lie at y = -0.5 and y = 0.5, and the band between them is the
  // straight wall.
  AddHemisphere(rings, 0.5f, 0.5f, true, steps.rings);
  MeshData m;
  Revolve(m, rings, steps.segments);
  return m;
}

MeshData Plane() {
  MeshData m;
  const int cells = 10;  // a grid, so point lights and fog shade it smoothly per vertex too
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x)
      m.vertices.push_back({{static_cast<float>(x) - 5, 0, static_cast<float>(z) - 5}, Vec3::Up()});
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      int i0 = z * (cells + 1) + x, i1 = i0 + 1, i2 = i0 + cells + 1, i3 = i2 + 1;
      for (int i : {i0, i2, i1, i1, i2, i3}) m.indices.push_back(static_cast<std::uint16_t>(i));
    }
  return m;
}

// The apex is a ring of radius 0 instead of a single point, so each segment keeps its own slope
// normal there.
MeshData Cone(Steps steps) {
  MeshData m;
  // The slope's normal leans up by the cone's half angle: radius 0.5 over height 1.
  Revolve(m, {{0.5f, 0, 1, 0.5f}, {0, 1, 1, 0.5f}}, steps.segments);
  AddDisc(m, 0, -1, steps.segments);
  return m;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveMesh mesh, MeshDetail detail) {
  const Steps steps = detail == MeshDetail::Coarse ? kCoarse : kFull;
  switch (mesh) {
    case PrimitiveMesh::Box: return Box();
    case PrimitiveMesh::Sphere: return Sphere(steps);
    case PrimitiveMesh::Cylinder: return Cylinder(steps);
    case PrimitiveMesh::Capsule: return Capsule(steps);
    case PrimitiveMesh::Plane: return Plane();
    case PrimitiveMesh::Cone: return Cone(steps);
  }
  // Reached only by a value outside the enum; a mesh without indices draws nothing.
  return {};
}

}  // namespace mm
