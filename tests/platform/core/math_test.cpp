/*
 * Checks rotations, damping and noise by their properties more than by stored results. Angles go
 * to a quaternion and back and are compared by how they turn the axes, while fixed cases pin down
 * the axis order and the left-handed frame. SmoothDamp is stepped with its own velocity handed
 * back in each time, and PerlinNoise is sampled over a grid for its range and its joins between
 * cells.
 */
#include "platform/core/math.h"

#include <gtest/gtest.h>

namespace mm {
namespace {

// Rotations compared by what they do to the axes: q and -q are the same rotation.
void ExpectSameRotation(Quat a, Quat b, float tolerance = 1e-5f) {
  // Three axes leave no rotation unseen: one axis alone would miss a turn about itself.
  for (Vec3 axis : {Vec3::Right(), Vec3::Up(), Vec3::Forward()}) {
    Vec3 d = a * axis - b * axis;
    EXPECT_LT(d.Length(), tolerance) << "axis " << axis.x << "," << axis.y << "," << axis.z;
  }
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(EulerTest, AnglesReadBackGiveTheSameRotation) {
  // The cases crowd around an X angle of 90 and -90, where Y and Z turn about the same line and
  // many angle pairs give one rotation. Others lie outside 0 to 360 or beyond 90 in X, so they may
  // read back as different numbers.
  const Vec3 cases[] = {{0, 0, 0},       {30, 45, 60},     {-30, -45, -60}, {10, 200, 300},  {0, 0, 179},
                        {89, 20, 30},    {89.5f, 20, 30},  {89.99f, 5, 60}, {90, 20, 30},    {-89.5f, 20, 30},
                        {-90, 10, 40},   {120, 30, 10},    {270, 0, 0},     {180, 180, 180}, {45, -170, 95}};
  for (Vec3 e : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << e.x << "," << e.y << "," << e.z);
    Quat q = Quat::Euler(e);
    Vec3 back = q.EulerAngles();
    for (float a : {back.x, back.y, back.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    // Comparing the angles themselves would fail at X = 90, where the split between Y and Z is not
    // unique.
    ExpectSameRotation(Quat::Euler(back), q);
  }
}

TEST(EulerTest, PlainAnglesReadBackAsWrittenWithin0To360) {
  struct Case {
    Vec3 in, out;
  };
  // Negative angles come back a full turn higher, -30 as 330, and large ones a turn lower, 400 as
  // 40. X stays within 90 of zero here, so the angles are the only reading in range.
  for (auto [in, out] : {Case{{30, 45, 60}, {30, 45, 60}}, Case{{-30, -45, -60}, {330, 315, 300}},
                         Case{{10, 400, 0}, {10, 40, 0}}, Case{{0, 0, 179}, {0, 0, 179}}})
    ExpectNear(Quat::Euler(in).EulerAngles(), out, 1e-3f);
}

// Z first, then X, then Y: each case would move the vector elsewhere in another order.
TEST(EulerTest, AppliesZThenXThenY) {
  struct Case {
    Vec3 euler, v, expected;
  };
  // Worked through for {90, 0, 90} on right: Z takes right to up, then X takes up to forward. With
  // X first, right would stay put and Z would end it at up.
  for (auto [euler, v, expected] : {Case{{0, 90, 0}, Vec3::Forward(), Vec3::Right()},
                                    Case{{90, 0, 0}, Vec3::Forward(), Vec3::Down()},
                                    Case{{0, 0, 90}, Vec3::Right(), Vec3::Up()},
                                    Case{{90, 0, 90}, Vec3::Right(), Vec3::Forward()},
                                    Case{{90, 90, 0}, Vec3::Forward(), Vec3::Down()},
                                    Case{{0, 90, 90}, Vec3::Right(), Vec3::Up()},
                                    Case{{90, 90, 0}, Vec3::Up(), Vec3::Right()}}) {
    SCOPED_TRACE(::testing::Message() << "euler " << euler.x << "," << euler.y << "," << euler.z);
    ExpectNear(Quat::Euler(euler) * v, expected);
  }
}

TEST(LookRotationTest, ForwardAlongTheDirectionAndUpTowardsTheGivenUp) {
  struct Case {
    Vec3 forward, up;
  };
  // The last two directions are parallel to the given up, which then cannot settle the roll; the
  // axes must still come out at right angles and of unit length. Several directions are not of
  // unit length, so the input need not be normalised.
  for (auto [forward, up] : {Case{{1, 0, 0}, Vec3::Up()}, Case{{0, 0, -1}, Vec3::Up()}, Case{{1, 1, 1}, Vec3::Up()},
                             Case{{0, 0, 1}, Vec3::Right()}, Case{{0.3f, -2, 0.5f}, Vec3::Up()},
                             Case{{0, 1, 0}, Vec3::Up()}, Case{{0, -3, 0}, Vec3::Up()}}) {
    SCOPED_TRACE(::testing::Message() << "forward " << forward.x << "," << forward.y << "," << forward.z);
    Quat q = Quat::LookRotation(forward, up);
    Vec3 f = q * Vec3::Forward(), u = q * Vec3::Up(), r = q * Vec3::Right();
    ExpectNear(f, forward.Normalized());
    EXPECT_NEAR(Dot(u, f), 0.0f, 1e-5f);
    EXPECT_NEAR(u.Length(), 1.0f, 1e-5f);
    // Left-handed: right = up x forward.
    ExpectNear(r, Cross(u, f));
    // The up axis leans towards the given up unless the two are parallel.
    if (Cross(up, forward).Length() > 1e-3f) {
      EXPECT_GT(Dot(u, up), 0.0f);
    }
  }
}

TEST(LookRotationTest, ZeroDirectionIsNoRotation) { EXPECT_EQ(Quat::LookRotation(Vec3::Zero()), Quat::Identity()); }

TEST(SmoothDampTest, ApproachesWithoutOvershootAndSettles) {
  struct Case {
    float from, to, smoothTime, dt;
  };
  // The third case steps ten smoothing times at once, where a plain integration step would shoot
  // past the target. The last has a distance of only 0.001 to cover.
  for (auto [from, to, smoothTime, dt] : {Case{0, 10, 0.3f, 1 / 60.0f}, Case{10, -5, 0.1f, 1 / 30.0f},
                                          Case{0, 1, 0.05f, 0.5f}, Case{3, 3.001f, 1.0f, 1 / 60.0f}}) {
    SCOPED_TRACE(::testing::Message() << from << " -> " << to << " smooth " << smoothTime << " dt " << dt);
    float x = from, velocity = 0;
    // Folds rising and falling cases into one check: from 10 to -5 the sign is -1, so a step from
    // 10 to 9 counts as +1, towards the target.
    float sign = to > from ? 1.0f : -1.0f;
    // Runs for twenty smoothing times and a second more, about 7 s for 0.3, so even the slowest
    // case has settled.
    for (float t = 0; t < smoothTime * 20 + 1; t += dt) {
      // The velocity is updated through its reference and must be carried from call to call; a
      // fresh zero each step would restart the motion.
      float next = SmoothDamp(x, to, velocity, smoothTime, dt);
      EXPECT_GE((next - x) * sign, -1e-6f) << "moved away at t=" << t;
      EXPECT_LE((next - to) * sign, 0.0f) << "overshot at t=" << t;
      x = next;
    }
    EXPECT_NEAR(x, to, 1e-4f);
    EXPECT_NEAR(velocity, 0.0f, 1e-3f);
  }
}

TEST(SmoothDampTest, MaxSpeedHoldsItBackAndAZeroStepChangesNothing) {
  float x = 0, velocity = 0;
  // Sixty steps of 1/60 s make one second, so a limit of 5 a second allows about 5 units out of
  // 100. The upper bound leaves half a unit of slack.
  for (int i = 0; i < 60; ++i) x = SmoothDamp(x, 100, velocity, 0.1f, 1 / 60.0f, 5.0f);
  EXPECT_GT(x, 1.0f);
  EXPECT_LT(x, 5.5f);
  float v = 2.0f;
  EXPECT_EQ(SmoothDamp(4.0f, 9.0f, v, 0.3f, 0.0f), 4.0f);
  // A step of zero invites a division by zero in the velocity, and an infinite or NaN value would
  // spoil each later call.
  EXPECT_TRUE(std::isfinite(v));
}

TEST(PerlinNoiseTest, StaysIn0To1AndIsContinuousAcrossCells) {
  float lowest = 1, highest = 0;
  for (int i = -200; i < 200; ++i)
    for (int j = -200; j < 200; ++j) {
      // The last 49 columns are moved out by 10000 to sample large coordinates as well; the
      // negative indices cover the other side of zero.
      float x = i * 0.137f + (i > 150 ? 10000.0f : 0.0f), y = j * 0.291f;
      float n = PerlinNoise(x, y);
      ASSERT_GE(n, 0.0f) << x << "," << y;
      ASSERT_LE(n, 1.0f) << x << "," << y;
      lowest = std::min(lowest, n);
      highest = std::max(highest, n);
    }
  // The range check alone would pass for a constant, so the samples must also spread to both ends.
  EXPECT_LT(lowest, 0.2f);
  EXPECT_GT(highest, 0.8f);
  // Whole numbers are the cell borders. Samples 0.002 apart on either side of one may differ by
  // 0.02 at most, so a jump between cells would show.
  for (float edge : {-3.0f, 0.0f, 1.0f, 255.0f, 256.0f})
    EXPECT_NEAR(PerlinNoise(edge - 1e-3f, 0.4f), PerlinNoise(edge + 1e-3f, 0.4f), 0.02f) << edge;
}

}  // namespace
}  // namespace mm
