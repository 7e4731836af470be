#pragma once
// Components that take pointer events (buttons, sliders, toggles, sticks, triggers) implement this.
// The event goes to the nearest such component on or above the topmost graphic under the pointer.
#include "platform/core/math.h"

namespace mm {

struct PointerEvent {
  int pointerId = 0;
  Vec2 position;       // pixels from the lower-left corner
  Vec2 pressPosition;  // where this pointer went down
  Vec2 delta;          // moved since the last event of this pointer
};

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  // To the element that took the down, wherever the pointer is now.
  virtual void OnPointerUp(const PointerEvent&) {}
  // Up over the same element that took the down.
  virtual void OnPointerClick(const PointerEvent&) {}
  // A move of a pressed pointer, to the element that took the down.
  virtual void OnDrag(const PointerEvent&) {}
};

}  // namespace mm
