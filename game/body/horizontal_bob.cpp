/*
 * Turns the walker's stride into a sideways camera offset.
 */
#include "game/body/horizontal_bob.h"

#include <cmath>

#include "game/body/camera_kick.h"
#include "game/body/fps_rigid_body_walker.h"
#include "platform/engine/time.h"

namespace mm {

void HorizontalBob::OnFrame() {
  const float dt = Time::Delta();
  CameraKick* kick = kick_.Get();
  const FPSRigidBodyWalker* walker = walker_.Get();
  if (dt <= 0 || !kick || !walker) return;
  // A quarter of a stride in, the sine is 1 and the sway at its widest; at half a stride it
  // crosses the middle.
  kick->dampOriginX = sideAmount * Strength(dt) * std::sin(walker->StridePhase());
}

MM_REGISTER(HorizontalBob) {
  RegisterBobFields(type);
  type.Field("sideAmount", &HorizontalBob::sideAmount);
}

}  // namespace mm
