/*
 * Takes only the yaw of the main camera as the starting rotation, or the object's own yaw when
 * there is no camera, leaving pitch and roll at zero.
 */
#include "game/player/gun_rotation.h"

#include "game/body/input_control.h"
#include "platform/render/camera.h"

namespace mm {

void GunRotation::OnStart() {
  FindPlayer();
  const Camera* camera = Camera::main();
  const float yaw = (camera ? camera->transform() : transform()).rotation().EulerAngles().y;
  originalRotation = Quat::Euler(0, yaw, 0);
  sensitivityAmt = sensitivity;
}

MM_REGISTER(GunRotation) { RegisterLookFields(type); }

}  // namespace mm
