/*
 * Turns one finger's press and drag into two virtual axis values and the handle's position. Follow
 * and Release both end in Deflect, which alone writes the axes and the handle, so these cannot
 * disagree.
 */
#include "platform/input/joystick.h"

#include "platform/engine/object.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace mm {

void Joystick::OnPointerDown(const PointerEvent& e) {
  if (pointer_ != kNoPointer) return;
  pointer_ = e.pointerId;
  Follow(e.position);
}

void Joystick::OnDrag(const PointerEvent& e) {
  if (e.pointerId == pointer_) Follow(e.position);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
  if (e.pointerId == pointer_) Release();
}

// Also run on enable and disable: the zeros create both axes before the first touch, and a stick
// disabled in mid-drag does not leave its axes deflected.
void Joystick::Release() {
  pointer_ = kNoPointer;
  Deflect({0, 0});
}

void Joystick::Follow(Vec2 pointer) {
  auto rect = RectTransform::PixelRectOf(object());
  const Canvas* canvas = Canvas::RootOf(object());
  if (!rect || !canvas || movementRange <= 0) return;
  // The scale brings movementRange to pixels: with a range of 50 and a scale of 2, a pointer 60
  // pixels right of the centre gives 60 / 100 = 0.6.
  Vec2 v = (pointer - rect->center()) / (movementRange * canvas->Scale());
  Deflect(v.Length() > 1 ? v.Normalized() : v);
}

void Joystick::Deflect(Vec2 v) {
  VirtualInput::SetAxis(horizontalAxisName, v.x, smoothing);
  VirtualInput::SetAxis(verticalAxisName, v.y, smoothing);
  if (Object* h = handle.Get())
    if (auto* rt = h->GetComponent<RectTransform>()) rt->anchoredPosition = v * movementRange;
}

MM_REGISTER(Joystick) {
  type.Field("horizontalAxisName", &Joystick::horizontalAxisName);
  type.Field("verticalAxisName", &Joystick::verticalAxisName);
  type.Field("movementRange", &Joystick::movementRange);
  type.Field("smoothing", &Joystick::smoothing);
  type.Field("handle", &Joystick::handle);
}

}  // namespace mm
