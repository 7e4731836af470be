#pragma once
// Lines drawn over the scene for debugging, kept for a time in game seconds (0: this frame only).
#include <vector>

#include "platform/core/math.h"

namespace mm {

struct DebugLine {
  Vec3 from, to;
  Color color;
  double until;  // game time after which it goes
  int frame;     // frame it was drawn in: kept at least through it
};

class DebugLines {
 public:
  static void Line(Vec3 from, Vec3 to, Color color = Color::White(), float duration = 0);
  // From `start` along `direction`, as long as `direction` is.
  static void Ray(Vec3 start, Vec3 direction, Color color = Color::White(), float duration = 0);
  static const std::vector<DebugLine>& All();
  // At the start of a frame: drops the lines whose time is over.
  static void Expire();
};

}  // namespace mm
