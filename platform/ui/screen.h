#pragma once
// The screen in pixels. The desktop window (or a headless run, or a test) sets its size, and the insets a
// notch, rounded corners or the system's bars take from its edges (a phone's system says; --safe-area on the
// desktop).
#include "platform/core/math.h"
#include "platform/ui/screen_rect.h"

namespace mm {

struct SafeInsets {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SafeInsets&) const = default;
};

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static int Width();
  static int Height();
  static Vec2 Size();
  // Sizes below one pixel are raised to one, so layouts never divide by zero.
  static void SetSize(int width, int height);
  // Negative insets count as none.
  static void SetSafeInsets(SafeInsets insets);
  static SafeInsets safeInsets();
  // The part of the screen the insets leave, in pixels from the lower-left corner; never less than one pixel
  // across, however large the insets.
  static ScreenRect SafeRect();
};

}  // namespace mm
