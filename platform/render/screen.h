#pragma once
// The size of the drawing surface in pixels; the window sets it, headless runs keep the default.
namespace mm {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;
  static int width();
  static int height();
  // Sizes below one pixel are raised to one.
  static void SetSize(int width, int height);
};

}  // namespace mm
