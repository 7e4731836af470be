#pragma once
// A rectangle in screen pixels, measured from the lower-left corner of the screen.
#include "platform/core/math.h"

namespace mm {

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;

  // From a rectangle given the immediate-mode way: (left, top) measured from the top of the screen.
  static ScreenRect FromTopLeft(float left, float top, float width, float height, float screenHeight) {
    return {left, screenHeight - top - height, width, height};
  }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included on the lower-left side only, so neighbouring rectangles never both contain a point.
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const ScreenRect&) const = default;
};

}  // namespace mm
