#pragma once
// Which point lights can reach a mesh. A pixel pays for every light its mesh is drawn with, so a mesh is
// drawn with only the lights whose sphere touches it, and a large box is cut into pieces that each see
// only the lamps near them. A light left out is one that adds exactly nothing to the mesh's pixels.
#include <array>
#include <cstdint>
#include <span>

#include "platform/core/math.h"
#include "platform/render/primitive_mesh.h"

namespace mm {

struct PointReach {
  Vec3 position;
  float range;
};

// The shape's extent in its own space.
struct LocalBox {
  Vec3 lo, hi;
};
LocalBox LocalBoxOf(PrimitiveMesh mesh);

// A bit for each of `lights` (the first 32) whose sphere touches the shape that `world` places.
std::uint32_t LightsReaching(const Mat4& world, const LocalBox& box, std::span<const PointReach> lights);

// A unit box cut along its three sides into a grid of pieces: where the lights reaching it reach, no
// piece is longer than their shortest range; beyond their reach a side is one piece.
class BoxCuts {
 public:
  static constexpr int kMaxPerSide = 18;

  // Uncut when no light reaches the box, when it is small, or when `world` shears it.
  BoxCuts(const Mat4& world, std::span<const PointReach> lights);
  int Count() const { return counts_[0] * counts_[1] * counts_[2]; }
  // The piece's transform. Neighbours overlap by a millimetre, so that the drawing leaves no gap along a
  // cut; the box's own faces stay where they were.
  Mat4 Piece(int index) const;

 private:
  void CutSide(int side, Vec3 axis, float length, std::span<const PointReach> lights, float pieceLength);

  Mat4 world_;
  std::array<std::array<float, kMaxPerSide + 1>, 3> edges_{};  // in the box's space, from -0.5 to 0.5
  std::array<int, 3> counts_{1, 1, 1};
  Vec3 overlap_;  // a millimetre in the box's space, along each side
};

}  // namespace mm
