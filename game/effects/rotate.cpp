/*
 * Turns the object a little each frame, scaled by the frame's time so the frame rate does not
 * matter.
 */
#include "game/effects/rotate.h"

#include "platform/engine/object.h"
#include "platform/engine/time.h"

namespace mm {

void Rotate::OnFrame() { transform().Rotate(rotateDirection * (Time::Delta() * speed), Space::Self); }

MM_REGISTER(Rotate) {
  type.Field("speed", &Rotate::speed);
  type.Field("rotateDirection", &Rotate::rotateDirection);
}

}  // namespace mm
