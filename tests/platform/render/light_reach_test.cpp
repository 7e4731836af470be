#include "platform/render/light_reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <vector>

namespace mm {
namespace {

const LocalBox kUnit{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};

// The distance from `p` to the unit box that `world` (no shear) places: the nearest point found in the
// box's own space.
float DistanceToBox(const Mat4& world, Vec3 p) {
  const Vec3 local = world.Inverse().MultiplyPoint(p);
  const Vec3 nearest{std::clamp(local.x, -0.5f, 0.5f), std::clamp(local.y, -0.5f, 0.5f),
                     std::clamp(local.z, -0.5f, 0.5f)};
  return (world.MultiplyPoint(nearest) - p).Length();
}

bool Inside(const Mat4& world, Vec3 p, float slack) {
  const Vec3 l = world.Inverse().MultiplyPoint(p);
  return std::fabs(l.x) <= 0.5f + slack && std::fabs(l.y) <= 0.5f + slack && std::fabs(l.z) <= 0.5f + slack;
}

// A night range's lamps along two rows, as the levels place them.
std::vector<PointReach> Lamps() {
  std::vector<PointReach> out;
  for (float z : {8.0f, 23.0f, 38.0f, 53.0f})
    for (float x : {-12.0f, 12.0f}) out.push_back({{x, 2.7f, z}, 18});
  return out;
}

const Mat4 kGround = Mat4::TRS({0, -0.5f, 36}, Quat::Identity(), {96, 1, 128});

TEST(LightReachTest, ALightCountsWhenItsSphereTouchesTheBoxAndOnlyThen) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0, 1);
  int near = 0, far = 0;
  for (int i = 0; i < 400; ++i) {
    const Mat4 world = Mat4::TRS({unit(random) * 10 - 5, unit(random) * 4, unit(random) * 10 - 5},
                                 Quat::Euler(unit(random) * 360, unit(random) * 360, unit(random) * 360),
                                 {0.2f + unit(random) * 8, 0.2f + unit(random) * 3, 0.2f + unit(random) * 8});
    std::vector<PointReach> lights;
    for (int k = 0; k < 8; ++k)
      lights.push_back({{unit(random) * 30 - 15, unit(random) * 10 - 3, unit(random) * 30 - 15}, 1 + unit(random) * 6});
    const std::uint32_t mask = LightsReaching(world, kUnit, lights);
    for (size_t k = 0; k < lights.size(); ++k) {
      const float d = DistanceToBox(world, lights[k].position), r = lights[k].range;
      const bool counted = (mask >> k) & 1;
      if (d < r) {
        EXPECT_TRUE(counted) << "a light " << d << " from the box with range " << r << " is left out";
      } else if (d > r * 1.01f + 0.01f) {
        EXPECT_FALSE(counted) << "a light " << d << " away with range " << r << " counts";
      }
      (d < r ? near : far) += 1;
    }
  }
  EXPECT_GT(near, 200);
  EXPECT_GT(far, 200);
}

TEST(LightReachTest, ShapesReachAsFarAsTheirOwnSpaceDoes) {
  const std::vector<PointReach> above{{{0, 1.9f, 0}, 1}};  // reaches down to 0.9
  struct Case {
    PrimitiveMesh mesh;
    bool reached;
  } cases[] = {{PrimitiveMesh::Box, false},    {PrimitiveMesh::Sphere, false}, {PrimitiveMesh::Cylinder, true},
               {PrimitiveMesh::Capsule, true}, {PrimitiveMesh::Cone, true},    {PrimitiveMesh::Plane, false}};
  for (const Case& c : cases)
    EXPECT_EQ(LightsReaching(Mat4::Identity(), LocalBoxOf(c.mesh), above), c.reached ? 1u : 0u)
        << static_cast<int>(c.mesh);
}

// A sheared transform (a scaled parent turned under a child) has no exact box distance: the light is
// tested against a sphere round the box, which may count it though it misses, never the other way.
TEST(LightReachTest, AShearedBoxCountsEveryLightThatTouchesIt) {
  const Mat4 sheared = Mat4::TRS({}, Quat::Identity(), {4, 1, 1}) * Mat4::TRS({}, Quat::Euler(0, 45, 0), {1, 1, 1});
  const std::vector<PointReach> lights{{{2.4f, 0, 0}, 0.5f}, {{0, 3, 0}, 1}};
  const std::uint32_t mask = LightsReaching(sheared, kUnit, lights);
  EXPECT_TRUE(mask & 1u) << DistanceToBox(sheared, lights[0].position);
  EXPECT_EQ(BoxCuts(sheared, lights).Count(), 1);
}

TEST(LightReachTest, ABoxNoLightReachesOrASmallOneStaysWhole) {
  const Mat4 small = Mat4::TRS({12, 0.5f, 10}, Quat::Identity(), {1, 1, 1});
  const Mat4 unlit = Mat4::TRS({300, 0, 0}, Quat::Identity(), {96, 1, 128});
  for (const Mat4& world : {small, unlit}) {
    const BoxCuts cuts(world, Lamps());
    ASSERT_EQ(cuts.Count(), 1);
    EXPECT_EQ(cuts.Piece(0), world);
  }
  EXPECT_EQ(BoxCuts(kGround, {}).Count(), 1);
}

// The pieces fill the box and stay in it; a point of the box gets, in every piece that holds it, every lamp
// that reaches the point; and the pieces see far fewer lamps than the whole box does.
TEST(LightReachTest, PiecesOfALitGroundHoldItsPixelsWithTheirLamps) {
  const std::vector<PointReach> lamps = Lamps();
  struct Case {
    const char* name;
    Mat4 world;
  } cases[] = {
      {"ground", kGround},
      {"turned lane", Mat4::TRS({1, 0.012f, 41}, Quat::Euler(0, 7, 0), {3.6f, 0.024f, 74})},
      {"land far wider than the lamps' reach", Mat4::TRS({0, -0.53f, 80}, Quat::Identity(), {900, 1, 900})},
  };
  std::mt19937 random(3);
  std::uniform_real_distribution<float> unit(-0.5f, 0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BoxCuts cuts(c.world, lamps);
    ASSERT_GT(cuts.Count(), 4);
    ASSERT_LE(cuts.Count(), BoxCuts::kMaxPerSide * BoxCuts::kMaxPerSide * BoxCuts::kMaxPerSide);
    std::vector<Mat4> pieces;
    std::vector<std::uint32_t> lights;
    int lit = 0, seen = 0;
    for (int i = 0; i < cuts.Count(); ++i) {
      pieces.push_back(cuts.Piece(i));
      lights.push_back(LightsReaching(pieces.back(), kUnit, lamps));
      for (Vec3 corner : {Vec3{-0.5f, -0.5f, -0.5f}, Vec3{0.5f, 0.5f, 0.5f}})
        EXPECT_TRUE(Inside(c.world, pieces.back().MultiplyPoint(corner), 1e-4f)) << "piece " << i << " leaves the box";
    }
    for (int i = 0; i < 3000; ++i) {
      // Half of the points on the top face, where the pixels are.
      const Vec3 local{unit(random), i % 2 ? 0.5f : unit(random), unit(random)};
      const Vec3 p = c.world.MultiplyPoint(local);
      std::uint32_t reaching = 0;
      for (size_t k = 0; k < lamps.size(); ++k)
        if ((lamps[k].position - p).Length() < lamps[k].range) reaching |= 1u << k;
      int holders = 0;
      for (size_t k = 0; k < pieces.size(); ++k) {
        if (!Inside(pieces[k], p, 1e-6f)) continue;
        ++holders;
        EXPECT_EQ(lights[k] & reaching, reaching) << "a lamp reaching the point is left out of piece " << k;
        seen += std::popcount(lights[k]);
        ++lit;
      }
      ASSERT_GE(holders, 1) << "a hole at " << p.x << " " << p.y << " " << p.z;
    }
    const int whole = std::popcount(LightsReaching(c.world, kUnit, lamps));
    EXPECT_LT(static_cast<double>(seen) / lit, 0.6 * whole) << "lamps per piece against " << whole << " for the whole";
  }
}

// Neighbours overlap along a cut, so a pixel on it is drawn by at least one of them however its position
// rounds.
TEST(LightReachTest, NeighbouringPiecesOverlapAlongTheirCut) {
  const BoxCuts cuts(kGround, Lamps());
  const Mat4 inverse = kGround.Inverse();
  int cutsMet = 0;
  for (int i = 0; i + 1 < cuts.Count(); ++i) {
    const Mat4 a = cuts.Piece(i), b = cuts.Piece(i + 1);
    const float aHigh = inverse.MultiplyPoint(a.MultiplyPoint({0.5f, 0, 0})).x;
    const float bLow = inverse.MultiplyPoint(b.MultiplyPoint({-0.5f, 0, 0})).x;
    if (bLow < inverse.MultiplyPoint(a.MultiplyPoint({})).x) continue;  // the next row, not a neighbour
    ++cutsMet;
    EXPECT_NEAR((aHigh - bLow) * 96, 2e-3f, 2e-4f) << "pieces " << i << " and " << i + 1;
  }
  EXPECT_GT(cutsMet, 4);
}

}  // namespace
}  // namespace mm
