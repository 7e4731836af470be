/*
 * Strength advances a stored value towards the walker's stride weight on every call, so it should
 * be called once a frame, after FindParts has filled the handles.
 */
#include "game/body/view_bob.h"

#include "game/body/camera_kick.h"
#include "game/body/fps_player.h"
#include "game/body/fps_rigid_body_walker.h"
#include "platform/engine/object.h"
#include "platform/render/camera.h"

namespace mm {

void ViewBob::FindParts() {
  walker_ = object().GetHandle<FPSRigidBodyWalker>();
  player_ = object().GetHandle<FPSPlayer>();
  if (Camera* camera = Camera::main()) kick_ = camera->object().GetHandle<CameraKick>();
}

float ViewBob::Strength(float dt) {
  const FPSRigidBodyWalker* walker = walker_.Get();
  strength_ = Lerp(strength_, walker ? walker->StrideWeight() : 0, dt * settleSpeed);
  const FPSPlayer* player = player_.Get();
  // The zoomed share scales only the result; strength_ itself goes on easing unscaled.
  return strength_ * (player && player->zoomed ? zoomedScale : 1.0f);
}

}  // namespace mm
