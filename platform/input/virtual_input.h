#pragma once
// The axes that the on-screen sticks feed ("Horizontal", "Vertical" for moving, "Horizontal1",
// "Vertical1" for looking), read raw or smoothed in -1..1. An axis exists once a stick has been
// enabled with its name; one that no stick ever fed reads 0, with one warning.
#include <string>
#include <string_view>

namespace mm {

class VirtualInput {
 public:
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  // Whether something has fed the axis yet; asks quietly.
  static bool Has(std::string_view name);
  // Creates the axis when needed; the value is clamped to -1..1. `rate` is how fast, in units per
  // second, the smoothed value follows.
  static void SetAxis(const std::string& name, float value, float rate);
};

}  // namespace mm
