/*
 * Holds the screen's size and insets in globals that a process reset puts back to their defaults;
 * the setters clamp what they store, and the safe rectangle is worked out anew on each call, so
 * size and insets may be set in either order.
 */
#include "platform/ui/screen.h"

#include <algorithm>
#include <utility>

#include "platform/core/process_state.h"

namespace mm {
namespace {

int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
SafeInsets gInsets;

[[maybe_unused]] const bool kResets = ProcessState::OnReset([] {
  gWidth = Screen::kDefaultWidth;
  gHeight = Screen::kDefaultHeight;
  gInsets = {};
});

// The inside of one side's span once both its insets are taken, at least one pixel wide.
std::pair<float, float> Inside(int size, int before, int after) {
  // Needs a size of at least 1, which SetSize ensures: std::clamp is undefined when its upper
  // bound is below its lower one.
  float from = static_cast<float>(std::clamp(before, 0, size - 1));
  float to = static_cast<float>(size - std::clamp(after, 0, size - 1));
  // Insets that cross leave one pixel: size 100 with 80 before and 70 after gives 80 to 30, made
  // 80 to 81.
  if (to - from < 1) to = from + 1;
  return {from, std::min(to, static_cast<float>(size)) - from};
}

}  // namespace

int Screen::Width() { return gWidth; }
int Screen::Height() { return gHeight; }
Vec2 Screen::Size() { return {static_cast<float>(gWidth), static_cast<float>(gHeight)}; }

void Screen::SetSize(int width, int height) {
  gWidth = std::max(width, 1);
  gHeight = std::max(height, 1);
}

void Screen::SetSafeInsets(SafeInsets insets) {
  gInsets = {std::max(insets.left, 0), std::max(insets.top, 0), std::max(insets.right, 0), std::max(insets.bottom, 0)};
}

SafeInsets Screen::safeInsets() { return gInsets; }

ScreenRect Screen::SafeRect() {
  auto [x, width] = Inside(gWidth, gInsets.left, gInsets.right);
  auto [y, height] = Inside(gHeight, gInsets.bottom, gInsets.top);
  return {x, y, width, height};
}

}  // namespace mm
