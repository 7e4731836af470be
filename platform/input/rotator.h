#pragma once
// Turns a target about its own up axis with an on-screen stick: the stick's horizontal axis (smoothed)
// times the frame time times `rotationSpeed` degrees per second.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Object;

class Rotator : public Component {
 public:
  Handle<Object> target;
  std::string axisName = "Horizontal";
  float rotationSpeed = 15;

  void OnFrame() override;
};

}  // namespace mm
