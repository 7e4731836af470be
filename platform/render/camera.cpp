/*
 * Converts between world points and screen pixels from an object's pose and lens fields. One way
 * goes through the view and projection matrices, the other rebuilds the ray from the field of view
 * directly, so the two must change together. Nothing is cached: pose and screen size are read on
 * each call.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/engine/type_registry.h"
#include "platform/render/enabled_list.h"
#include "platform/ui/screen.h"

namespace mm {

Camera* Camera::main() {
  for (Camera* c : EnabledList<Camera>::All())
    if (c->object().CompareTag("MainCamera")) return c;
  return nullptr;
}

float Camera::aspect() const { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

Mat4 Camera::worldToCameraMatrix() const {
  // Scale is left at one so that a scaled object does not distort view depths.
  return Mat4::TRS(transform().position(), transform().rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::projectionMatrix() const { return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 view = worldToCameraMatrix().MultiplyPoint(world);
  Vec4 clip = projectionMatrix().MultiplyPoint4(view);
  // A point on the camera's own plane has no projection; keep it finite, far off screen.
  float w = std::fabs(clip.w) > 1e-6f ? clip.w : (clip.w < 0 ? -1e-6f : 1e-6f);
  float x = (clip.x / w + 1) * 0.5f * static_cast<float>(Screen::Width());
  float y = (clip.y / w + 1) * 0.5f * static_cast<float>(Screen::Height());
  return {x, y, view.z};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  float ndcX = screen.x / static_cast<float>(Screen::Width()) * 2 - 1;
  float ndcY = screen.y / static_cast<float>(Screen::Height()) * 2 - 1;
  // A point at depth 1: with a 60 degree view the top edge has a y of about 0.577.
  Vec3 onUnitPlane{ndcX * tanHalf * aspect(), ndcY * tanHalf, 1};
  Quat rot = transform().rotation();
  // The origin needs the vector before normalizing: its depth of 1 times nearClipPlane lands
  // exactly on the near plane.
  return {transform().position() + rot * (onUnitPlane * nearClipPlane), (rot * onUnitPlane).Normalized()};
}

void Camera::OnEnable() { EnabledList<Camera>::Add(this); }
void Camera::OnDisable() { EnabledList<Camera>::Remove(this); }

MM_REGISTER(Camera) {
  type.Field("fieldOfView", &Camera::fieldOfView);
  type.Field("nearClipPlane", &Camera::nearClipPlane);
  type.Field("farClipPlane", &Camera::farClipPlane);
  type.Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace mm
