/*
 * Builds each primitive mesh on the CPU, in full and coarse detail, and checks its geometry
 * against what drawing relies on: valid indices, unit normals, triangle winding and exact bounds.
 * It then compares the index counts of the two details. No window or GL context is needed.
 */
#include <gtest/gtest.h>

#include "platform/render/gl_primitives.h"

namespace mm {
namespace {

// Set closed to false for a flat shape, which has no inside for its normals to face away from.
struct ShapeCase {
  PrimitiveMesh mesh;
  Vec3 lo, hi;  // the bounds the render model promises
  bool closed;
};

class PrimitiveTest : public ::testing::TestWithParam<ShapeCase> {
 protected:
  static void ExpectFits(const ShapeCase& c, const MeshData& m);
};

void PrimitiveTest::ExpectFits(const ShapeCase& c, const MeshData& m) {
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  // Stops at the first bad index, because the loops below use the indices without checking them.
  for (auto i : m.indices) ASSERT_LT(i, m.vertices.size());
  // The extremes start inverted so that the first vertex replaces them.
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f}, centre = (c.lo + c.hi) * 0.5f;
  for (const MeshVertex& v : m.vertices) {
    EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f);
    if (c.closed) {
      // On a convex shape an outward normal never leans towards the centre, so the dot product is
      // at least zero, give or take rounding.
      EXPECT_GE(Dot(v.normal, v.position - centre), -1e-4f) << "normal points inwards";
    }
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
  // Counter-clockwise seen from where the normals face, the front faces that culling keeps; a triangle
  // squeezed to nothing at a pole has no winding.
  for (size_t k = 0; k < m.indices.size(); k += 3) {
    const MeshVertex &a = m.vertices[m.indices[k]], &b = m.vertices[m.indices[k + 1]],
                     &d = m.vertices[m.indices[k + 2]];
    // The cross product of two edges follows the winding and is twice the triangle's area long, so
    // a tiny length marks a collapsed triangle. Comparing it with the sum of the corner normals
    // also suits smooth shapes, where the three differ.
    const Vec3 face = Cross(b.position - a.position, d.position - a.position);
    if (face.Length() < 1e-6f) continue;
    ASSERT_GT(Dot(face, a.normal + b.normal + d.normal), 0) << PrimitiveName(c.mesh) << " triangle " << k / 3;
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR((&hi.x)[axis], (&c.hi.x)[axis], 1e-4f) << PrimitiveName(c.mesh) << " axis " << axis;
    EXPECT_NEAR((&lo.x)[axis], (&c.lo.x)[axis], 1e-4f) << PrimitiveName(c.mesh) << " axis " << axis;
  }
}

TEST_P(PrimitiveTest, FitsItsBoundsWithUnitNormalsFacingOutAndFrontFacesWoundCounterClockwise) {
  const ShapeCase& c = GetParam();
  // Both details must meet the same bounds, so swapping one for the other doesn't change a shape's
  // size.
  for (MeshDetail detail : {MeshDetail::Full, MeshDetail::Coarse}) {
    SCOPED_TRACE(detail == MeshDetail::Full ? "in full" : "coarse");
    ExpectFits(c, BuildPrimitive(c.mesh, detail));
  }
  // Round shapes are drawn with fewer triangles far off; the others are as few as they can be.
  const size_t full = BuildPrimitive(c.mesh).indices.size();
  const size_t coarse = BuildPrimitive(c.mesh, MeshDetail::Coarse).indices.size();
  if (c.mesh == PrimitiveMesh::Box || c.mesh == PrimitiveMesh::Plane) {
    EXPECT_EQ(coarse, full);
  } else {
    // Coarse must save at least half the indices: 600 in full allows 300 at most.
    EXPECT_LE(coarse * 2, full);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(ShapeCase{PrimitiveMesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                      ShapeCase{PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                      ShapeCase{PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                      ShapeCase{PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                      ShapeCase{PrimitiveMesh::Plane, {-5, 0, -5}, {5, 0, 5}, false},
                      ShapeCase{PrimitiveMesh::Cone, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, true}),
    [](const auto& info) { return std::string(PrimitiveName(info.param.mesh)); });

}  // namespace
}  // namespace mm
