#include "platform/render/light_reach.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mm {
namespace {

// A pixel's position is interpolated across its triangle, so it may stray a hair outside the shape: a
// light is counted as reaching a little farther than it does.
constexpr float kReachMargin = 1e-3f;
// Neighbouring pieces overlap by this much (metres): their shared edges then cover every pixel.
constexpr float kOverlap = 1e-3f;
// Where lights reach, a piece is no longer than this share of their shortest range. Shorter pieces see
// fewer lights, but every cut shades the pixels along it twice on a software renderer (both sides' edge
// blocks) and adds a draw: at a quarter of the range the night range drew slower than uncut.
constexpr float kPieceShare = 1;
constexpr int kMaxLights = 32;

Vec3 Column(const Mat4& m, int c) { return {m.m[c][0], m.m[c][1], m.m[c][2]}; }
float& At(Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
float At(const Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

struct Frame {
  Vec3 axes[3];
  float lengths[3];
  bool square;  // the axes at right angles and none of them flat: distances to the box are exact
};

Frame FrameOf(const Mat4& world) {
  Frame f{};
  for (int i = 0; i < 3; ++i) {
    f.axes[i] = Column(world, i);
    f.lengths[i] = f.axes[i].Length();
  }
  f.square = f.lengths[0] > 0 && f.lengths[1] > 0 && f.lengths[2] > 0;
  for (int i = 0; i < 3 && f.square; ++i) {
    const int j = (i + 1) % 3;
    f.square = std::fabs(Dot(f.axes[i], f.axes[j])) <= 1e-4f * f.lengths[i] * f.lengths[j];
  }
  return f;
}

float Reach(const PointReach& light) { return light.range * (1 + kReachMargin) + kReachMargin; }

int LightCount(std::span<const PointReach> lights) {
  return static_cast<int>(std::min<size_t>(lights.size(), kMaxLights));
}

}  // namespace

LocalBox LocalBoxOf(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Box:
    case PrimitiveMesh::Sphere: return {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    case PrimitiveMesh::Cylinder:
    case PrimitiveMesh::Capsule: return {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}};
    case PrimitiveMesh::Plane: return {{-5, 0, -5}, {5, 0, 5}};
    case PrimitiveMesh::Cone: return {{-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}};
  }
  constexpr float kAll = 1e9f;
  return {{-kAll, -kAll, -kAll}, {kAll, kAll, kAll}};
}

std::uint32_t LightsReaching(const Mat4& world, const LocalBox& box, std::span<const PointReach> lights) {
  const Frame f = FrameOf(world);
  const Vec3 centre = world.MultiplyPoint((box.lo + box.hi) * 0.5f);
  const Vec3 half = (box.hi - box.lo) * 0.5f;
  float halves[3], bound = 0;
  for (int i = 0; i < 3; ++i) {
    halves[i] = At(half, i) * f.lengths[i];
    bound += halves[i];  // a sphere round the box whatever its axes do
  }
  std::uint32_t mask = 0;
  for (int k = 0; k < LightCount(lights); ++k) {
    const Vec3 d = lights[static_cast<size_t>(k)].position - centre;
    float outside = 0;  // squared distance from the light to the box
    if (f.square) {
      for (int i = 0; i < 3; ++i) {
        const float beyond = std::max(std::fabs(Dot(d, f.axes[i])) / f.lengths[i] - halves[i], 0.0f);
        outside += beyond * beyond;
      }
    } else {
      const float beyond = std::max(d.Length() - bound, 0.0f);
      outside = beyond * beyond;
    }
    const float reach = Reach(lights[static_cast<size_t>(k)]);
    if (outside <= reach * reach) mask |= 1u << k;
  }
  return mask;
}

BoxCuts::BoxCuts(const Mat4& world, std::span<const PointReach> lights) : world_(world) {
  for (auto& e : edges_) e[0] = -0.5f, e[1] = 0.5f;
  const Frame f = FrameOf(world);
  if (!f.square) return;
  const std::uint32_t reaching = LightsReaching(world, {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, lights);
  if (!reaching) return;
  PointReach near[kMaxLights];
  int nearCount = 0;
  float shortest = std::numeric_limits<float>::max();
  for (int k = 0; k < LightCount(lights); ++k) {
    if (!(reaching & (1u << k))) continue;
    near[nearCount++] = lights[static_cast<size_t>(k)];
    shortest = std::min(shortest, lights[static_cast<size_t>(k)].range);
  }
  const float pieceLength = shortest * kPieceShare;
  if (!(pieceLength > 0)) return;
  for (int side = 0; side < 3; ++side) {
    CutSide(side, f.axes[side], f.lengths[side], {near, static_cast<size_t>(nearCount)}, pieceLength);
    At(overlap_, side) = kOverlap / f.lengths[side];
  }
}

void BoxCuts::CutSide(int side, Vec3 axis, float length, std::span<const PointReach> lights, float pieceLength) {
  if (length <= pieceLength) return;
  // Where the lights reach along this side, in the box's space.
  const Vec3 centre = Column(world_, 3);
  float lo = 0.5f, hi = -0.5f;
  for (const PointReach& light : lights) {
    const float at = Dot(light.position - centre, axis) / (length * length);
    const float reach = Reach(light) / length;
    lo = std::min(lo, at - reach);
    hi = std::max(hi, at + reach);
  }
  lo = std::max(lo, -0.5f);
  hi = std::min(hi, 0.5f);
  if (!(lo < hi)) return;
  // A sliver beyond the reach is not worth a piece of its own.
  const float sliver = 0.25f * pieceLength / length;
  if (lo + 0.5f < sliver) lo = -0.5f;
  if (0.5f - hi < sliver) hi = 0.5f;
  const int inner = std::clamp(static_cast<int>(std::ceil((hi - lo) * length / pieceLength)), 1, kMaxPerSide - 2);
  auto& e = edges_[static_cast<size_t>(side)];
  size_t n = 0;
  e[n++] = -0.5f;
  if (lo > -0.5f) e[n++] = lo;
  for (int k = 1; k < inner; ++k) e[n++] = lo + (hi - lo) * static_cast<float>(k) / static_cast<float>(inner);
  if (hi < 0.5f) e[n++] = hi;
  e[n] = 0.5f;
  counts_[static_cast<size_t>(side)] = static_cast<int>(n);
}

Mat4 BoxCuts::Piece(int index) const {
  if (Count() == 1) return world_;
  const int cells[3] = {index % counts_[0], index / counts_[0] % counts_[1], index / (counts_[0] * counts_[1])};
  Mat4 out = world_;
  Vec3 middle;
  for (int side = 0; side < 3; ++side) {
    const auto& e = edges_[static_cast<size_t>(side)];
    const int cell = cells[side];
    float a = e[static_cast<size_t>(cell)], b = e[static_cast<size_t>(cell) + 1];
    if (cell > 0) a -= At(overlap_, side);
    if (cell + 1 < counts_[static_cast<size_t>(side)]) b += At(overlap_, side);
    for (int r = 0; r < 3; ++r) out.m[side][r] *= b - a;
    At(middle, side) = (a + b) * 0.5f;
  }
  const Vec3 at = world_.MultiplyPoint(middle);
  out.m[3][0] = at.x, out.m[3][1] = at.y, out.m[3][2] = at.z;
  return out;
}

}  // namespace mm
