#pragma once
// An on-screen stick. Its object's rectangle is the base; a press or drag sets its two virtual axes
// from the pointer's offset to the base's centre, a full deflection at `movementRange` canvas units
// (beyond it the direction holds at length 1). Letting go returns the axes to 0. The handle object, if
// set, follows the pointer within the range.
#include <string>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/ui/pointer_target.h"

namespace mm {

class Object;

class Joystick : public Component, public PointerTarget {
 public:
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  float movementRange = 50;
  // Units per second at which the smoothed axes follow the stick.
  float smoothing = 3;
  Handle<Object> handle;

  void OnEnable() override { Release(); }
  void OnDisable() override { Release(); }
  // One finger owns the stick from its press to its release; other fingers on it are ignored.
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 private:
  void Follow(Vec2 pointer);
  void Deflect(Vec2 v);
  void Release();

  static constexpr int kNoPointer = -1;
  int pointer_ = kNoPointer;
};

}  // namespace mm
