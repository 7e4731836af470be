/*
 * Finds axes by name and moves each smoothed value towards its raw one.
 */
#include "platform/input/axis_set.h"

#include "platform/core/math.h"

namespace mm {

// The pointer stays valid when axes are added, until Clear.
SmoothedAxis* AxisSet::Find(std::string_view name) {
  auto it = axes_.find(name);
  return it == axes_.end() ? nullptr : &it->second;
}

void AxisSet::Advance(float dt) {
  // With rate 3 and dt 0.1 a value moves at most 0.3.
  for (auto& [name, axis] : axes_) axis.smoothed = MoveTowards(axis.smoothed, axis.raw, axis.rate * dt);
}

}  // namespace mm
