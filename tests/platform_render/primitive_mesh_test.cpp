/*
 * Checks the geometry of each listed primitive mesh for size, unit normals and outward triangles,
 * and then how scene data selects a mesh by name. Outwardness is measured from a point stored with
 * each shape, and both the corner order and the normals have to agree with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/primitive_mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/core/log.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

struct Shape {
  PrimitiveMesh mesh;
  Vec3 min, max;
  // The origin will not do for all shapes. The plane lies at y = 0 and needs a point below it to
  // face up, and the cone's base is also at y = 0, so its point is raised to 0.25.
  Vec3 inside;  // a point every face looks away from
};

const Shape kShapes[] = {
    {PrimitiveMesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {}},
    {PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {}},
    {PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {}},
    {PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {}},
    {PrimitiveMesh::Plane, {-5, 0, -5}, {5, 0, 5}, {0, -1, 0}},
    {PrimitiveMesh::Cone, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, {0, 0.25f, 0}},
};

TEST(PrimitiveMesh, EveryShapeHasItsSizeAndFacesOutwards) {
  for (const Shape& s : kShapes) {
    const MeshGeometry& g = PrimitiveGeometry(s.mesh);
    const char* name = PrimitiveName(s.mesh);
    ASSERT_EQ(g.positions.size(), g.normals.size()) << name;
    ASSERT_FALSE(g.indices.empty()) << name;
    ASSERT_EQ(g.indices.size() % 3, 0u) << name;
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (Vec3 p : g.positions) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR((&lo.x)[axis], (&s.min.x)[axis], 1e-4f) << name << " axis " << axis;
      EXPECT_NEAR((&hi.x)[axis], (&s.max.x)[axis], 1e-4f) << name << " axis " << axis;
    }
    int wrong = 0;
    for (size_t i = 0; i < g.indices.size(); i += 3) {
      uint32_t a = g.indices[i], b = g.indices[i + 1], c = g.indices[i + 2];
      // Must stop the test before the indices are used to read positions and normals.
      ASSERT_LT(std::max({a, b, c}), g.positions.size()) << name;
      // The cross product takes its direction from the corner order, so reversing two corners
      // flips it.
      Vec3 face = Cross(g.positions[b] - g.positions[a], g.positions[c] - g.positions[a]);
      Vec3 centroid = (g.positions[a] + g.positions[b] + g.positions[c]) * (1.0f / 3);
      bool outward = Dot(face, centroid - s.inside) > 0;
      // A triangle without area gives a zero vector, fails the strict comparison and counts as
      // wrong.
      bool smooth = Dot(face, g.normals[a]) > 0 && Dot(face, g.normals[b]) > 0 && Dot(face, g.normals[c]) > 0;
      // Counting gives one failure per shape in place of one per triangle.
      wrong += !(outward && smooth);
    }
    EXPECT_EQ(wrong, 0) << name << ": triangles facing in or against their normals";
    for (Vec3 n : g.normals) EXPECT_NEAR(n.Length(), 1, 1e-4f) << name;
  }
}

using MeshDataTest = testing::EngineTest;

TEST_F(MeshDataTest, SceneDataNamesShapesAndRefusesTypos) {
  LoadScene({{"objects",
              {{{"name", "Glass"},
                {"components", {{{"type", "MeshRenderer"}, {"mesh", "Cylinder"}, {"color", {0.6, 0.9, 1, 0.4}}}}}}}}});
  auto* r = Find("Glass")->GetComponent<MeshRenderer>();
  EXPECT_EQ(r->mesh, PrimitiveMesh::Cylinder);
  // The fourth colour value, 0.4, is what makes the renderer transparent.
  EXPECT_TRUE(r->transparent());

  LogCapture log;
  // An unknown mesh name must fail the whole load, and the message has to list the accepted names.
  nlohmann::json bad = {{"objects", {{{"name", "B"}, {"components", {{{"type", "MeshRenderer"}, {"mesh", "Spere"}}}}}}}};
  EXPECT_FALSE(engine().LoadSceneFromJson("Bad", bad, "Bad.json"));
  EXPECT_TRUE(log.Contains(
      R"(field "mesh": expected one of "Box" "Sphere" "Cylinder" "Capsule" "Plane" "Cone", got "Spere")"));
}

}  // namespace
}  // namespace mm
