#pragma once
// Circles its object about the vertical line through where `target` stood on start: 20 degrees a
// second times `speedMove` (once in 18 s at 1). A target that moves later is not followed.
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Object;

class MovementCamera : public Component {
 public:
  Handle<Object> target;
  float speedMove = 1;
  Vec3 point;

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace mm
