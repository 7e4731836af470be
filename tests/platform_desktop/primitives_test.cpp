/*
 * Builds each primitive shape and checks its mesh: whole triangles, indices within the vertex
 * list, unit normals and the expected bounds. For closed shapes it also checks that normals do not
 * point towards the origin.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/gl_primitives.h"

namespace mm {
namespace {

struct ShapeCase {
  PrimitiveShape shape;
  Vec3 halfExtent;  // the bounds the drawing convention promises
  // A flat shape through the origin can give a dot product of 0 whichever way it faces, so the
  // inward check is left to closed shapes.
  bool closed;
};

class PrimitiveTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveTest, FitsItsBoundsWithUnitNormalsFacingOut) {
  const ShapeCase& c = GetParam();
  MeshData m = BuildPrimitive(c.shape);
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (auto i : m.indices) ASSERT_LT(i, m.vertices.size());
  // Starts with the bounds inside out, so the first vertex replaces both.
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const MeshVertex& v : m.vertices) {
    EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f);
    if (c.closed) {
      EXPECT_GE(Dot(v.normal, v.position), -1e-4f) << "normal points inwards";
    }
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
  for (int axis = 0; axis < 3; ++axis) {
    float h = (&c.halfExtent.x)[axis];
    // The bounds are symmetric about the origin: a cylinder with a half extent of 1 in y must run
    // from -1 to 1.
    EXPECT_NEAR((&hi.x)[axis], h, 1e-4f) << "axis " << axis;
    EXPECT_NEAR((&lo.x)[axis], -h, 1e-4f) << "axis " << axis;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveTest,
                         ::testing::Values(ShapeCase{PrimitiveShape::Cube, {0.5f, 0.5f, 0.5f}, true},
                                           ShapeCase{PrimitiveShape::Sphere, {0.5f, 0.5f, 0.5f}, true},
                                           ShapeCase{PrimitiveShape::Cylinder, {0.5f, 1, 0.5f}, true},
                                           ShapeCase{PrimitiveShape::Capsule, {0.5f, 1, 0.5f}, true},
                                           ShapeCase{PrimitiveShape::Plane, {5, 0, 5}, false},
                                           ShapeCase{PrimitiveShape::Quad, {0.5f, 0.5f, 0}, false}));

}  // namespace
}  // namespace mm
