/*
 * Orbits the object around a point recorded once on start; scaling by the frame's time keeps the
 * speed independent of the frame rate.
 */
#include "game/effects/movement_camera.h"

#include "platform/engine/object.h"
#include "platform/engine/time.h"

namespace mm {

void MovementCamera::OnStart() {
  if (target) point = target->transform().position();
}

void MovementCamera::OnFrame() { transform().RotateAround(point, Vec3::Up(), Time::Delta() * 20 * speedMove); }

MM_REGISTER(MovementCamera) {
  type.Field("target", &MovementCamera::target);
  type.Field("speedMove", &MovementCamera::speedMove);
}

}  // namespace mm
