#pragma once
// A view into the scene: perspective from the object's pose, left-handed, looking along its forward.
// Screen points are pixels from the lower-left corner; their z is the depth along the view.
#include "platform/core/math.h"
#include "platform/engine/component.h"

namespace mm {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main();

  float aspect() const;
  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;
  // Points behind the camera come out with a negative z and mirrored x and y.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // From the near plane through the pixel.
  Ray ScreenPointToRay(Vec3 screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace mm
