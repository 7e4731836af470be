/*
 * Each frame, turns the target by the smoothed axis value, scaled by frame time and speed.
 */
#include "platform/input/rotator.h"

#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/input/virtual_input.h"

namespace mm {

void Rotator::OnFrame() {
  Object* t = target.Get();
  if (!t) return;
  // With the axis at 1, a speed of 15 and a 0.02 s frame this is 0.3 degrees.
  float degrees = VirtualInput::GetAxis(axisName) * Time::Delta() * rotationSpeed;
  if (degrees != 0) t->transform().Rotate(Vec3::Up(), degrees, Space::Self);
}

MM_REGISTER(Rotator) {
  type.Field("target", &Rotator::target);
  type.Field("axisName", &Rotator::axisName);
  type.Field("rotationSpeed", &Rotator::rotationSpeed);
}

}  // namespace mm
