#pragma once
// The screen in pixels. The desktop window (or a headless run, or a test) sets its size.
#include "platform/core/math.h"

namespace mm {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static int Width();
  static int Height();
  static Vec2 Size();
  // Sizes below one pixel are raised to one, so layouts never divide by zero.
  static void SetSize(int width, int height);
};

}  // namespace mm
