/*
 * Builds six fixed meshes and finds them by name. Round shapes begin as a profile of radius and
 * height pairs that Revolve sweeps around Y, while the cube and the flat shapes list their corners
 * directly. The finished meshes sit in one table that both name lookup and the scene data check go
 * through.
 */
#include "platform/physics/primitive_mesh.h"

#include <cmath>
#include <map>

namespace mm {

namespace {

constexpr int kSegments = 16;  // around the round primitives
constexpr int kRings = 8;      // from pole to pole of the sphere

void AddQuad(PrimitiveMesh& m, int a, int b, int c, int d) { m.indices.insert(m.indices.end(), {a, b, c, a, c, d}); }

PrimitiveMesh Cube() {
  PrimitiveMesh m;
  // The bits of i choose the signs of x, y and z: corner 5 (binary 101) is (0.5, -0.5, 0.5).
  for (int i = 0; i < 8; ++i)
    m.vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
  AddQuad(m, 0, 1, 3, 2);
  AddQuad(m, 4, 6, 7, 5);
  AddQuad(m, 0, 4, 5, 1);
  AddQuad(m, 2, 3, 7, 6);
  AddQuad(m, 0, 2, 6, 4);
  AddQuad(m, 1, 5, 7, 3);
  return m;
}

// Rings of a surface of revolution about Y: (radius, height) per ring, joined band by band.
PrimitiveMesh Revolve(const std::vector<Vec2>& profile) {
  PrimitiveMesh m;
  for (Vec2 p : profile)
    for (int s = 0; s < kSegments; ++s) {
      float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
      m.vertices.push_back({p.x * std::cos(a), p.y, p.x * std::sin(a)});
    }
  for (int r = 0; r + 1 < static_cast<int>(profile.size()); ++r)
    for (int s = 0; s < kSegments; ++s) {
      // Wraps the last segment to the first (s = 15 gives n = 0), closing the ring without
      // repeated vertices.
      int n = (s + 1) % kSegments;
      AddQuad(m, r * kSegments + s, (r + 1) * kSegments + s, (r + 1) * kSegments + n, r * kSegments + n);
    }
  return m;
}

// Samples both ends of the arc, angles in radians: with kRings at 8, -kPi / 2 to 0 gives five
// points 22.5 degrees apart.
std::vector<Vec2> HalfCircle(float radius, float centreY, float from, float to) {
  std::vector<Vec2> out;
  for (int i = 0; i <= kRings / 2; ++i) {
    float a = from + (to - from) * static_cast<float>(i) / (kRings / 2);
    out.push_back({radius * std::cos(a), centreY + radius * std::sin(a)});
  }
  return out;
}

PrimitiveMesh Sphere() {
  auto lower = HalfCircle(0.5f, 0, -kPi / 2, 0);
  auto upper = HalfCircle(0.5f, 0, 0, kPi / 2);
  // Skips the upper arc's first point, the equator that lower already ends on, leaving nine rings.
  lower.insert(lower.end(), upper.begin() + 1, upper.end());
  return Revolve(lower);
}

PrimitiveMesh Capsule() {
  auto lower = HalfCircle(0.5f, -0.5f, -kPi / 2, 0);
  auto upper = HalfCircle(0.5f, 0.5f, 0, kPi / 2);
  // Both equators stay, at heights -0.5 and 0.5, and the band between them forms the straight
  // wall.
  lower.insert(lower.end(), upper.begin(), upper.end());
  return Revolve(lower);
}

// The end rings have radius 0, so the first and last bands become the flat caps.
PrimitiveMesh Cylinder() { return Revolve({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}); }

PrimitiveMesh Flat(float size, bool upright) {
  PrimitiveMesh m;
  float h = size / 2;
  for (Vec2 c : {Vec2{-h, -h}, Vec2{h, -h}, Vec2{h, h}, Vec2{-h, h}})
    m.vertices.push_back(upright ? Vec3{c.x, c.y, 0} : Vec3{c.x, 0, c.y});
  AddQuad(m, 0, 3, 2, 1);
  return m;
}

// Built on the first call and never changed, so pointers from Find stay valid afterwards.
const std::map<std::string, PrimitiveMesh, std::less<>>& Meshes() {
  static const std::map<std::string, PrimitiveMesh, std::less<>> meshes = {
      {"Cube", Cube()},         {"Sphere", Sphere()},       {"Capsule", Capsule()},
      {"Cylinder", Cylinder()}, {"Plane", Flat(10, false)}, {"Quad", Flat(1, true)}};
  return meshes;
}

}  // namespace

const PrimitiveMesh* PrimitiveMesh::Find(std::string_view name) {
  auto it = Meshes().find(name);
  return it == Meshes().end() ? nullptr : &it->second;
}

const PrimitiveMesh& PrimitiveRef::mesh() const {
  const PrimitiveMesh* m = PrimitiveMesh::Find(name);
  // Covers a name assigned in code, which does not pass the check in Read.
  return m ? *m : *PrimitiveMesh::Find("Cube");
}

void FieldCodec<PrimitiveRef>::Read(PrimitiveRef& out, const nlohmann::json& j, LoadContext&) {
  if (!j.is_string() || !PrimitiveMesh::Find(j.get<std::string>()))
    codec::Fail("a primitive (Cube, Sphere, Capsule, Cylinder, Plane or Quad)", j);
  out.name = j.get<std::string>();
}

}  // namespace mm
