/*
 * The walker's stride phase drives the camera's vertical offset and tilt and times the step
 * sounds. While the player lives, one strength from the base class scales the dip, nod and sway
 * and decides whether steps are heard; after death the fall replaces all of them. Both paths tilt
 * through Tilt, because it works from the angles asked for last time.
 */
#include "game/body/vertical_bob.h"

#include <cmath>

#include "game/body/camera_kick.h"
#include "game/body/fps_player.h"
#include "game/body/fps_rigid_body_walker.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"

namespace mm {

void VerticalBob::OnStart() {
  FindParts();
  feet_ = object().GetHandle<AudioSource>();
}

void VerticalBob::OnFrame() {
  const float dt = Time::Delta();
  CameraKick* kick = kick_.Get();
  const FPSRigidBodyWalker* walker = walker_.Get();
  if (dt <= 0 || !kick || !walker) return;
  if (const FPSPlayer* player = player_.Get(); player && player->IsDead()) {
    const float fall = player->DeathFall();
    // Squaring makes the drop start slowly: at a fall of 0.5 the eyes have sunk a quarter of
    // deathDrop, while the roll is already half done.
    kick->dampOriginY = -deathDrop * fall * fall;
    Tilt(*kick, {0, 0, deathRoll * fall}, dt);
    return;
  }
  const float strength = Strength(dt);
  const float phase = walker->StridePhase();
  // The cosine term runs from 0 down to -1, so the eyes dip below rest and never rise above it; at
  // a phase of half pi the dip is the full bobAmount.
  kick->dampOriginY = bobAmount * strength * (std::cos(2 * phase) - 1) * 0.5f;
  Tilt(*kick, Vec3{bobPitch * std::sin(2 * phase), 0, bobRoll * std::sin(phase)} * strength, dt);
  if (strength > 0.3f) Footstep(phase);
}

void VerticalBob::Tilt(CameraKick& kick, Vec3 wanted, float dt) {
  const float kept = 1 - Clamp01(dt * kick.returnSpeed);
  // Only the difference is sent: if the camera gives back 0.2 of its tilt this frame and the
  // wanted angle stays at 0.5, the kick is -0.1, just enough to make up the loss.
  kick.bobAngles = shown_ * kept - wanted;
  kick.bobAngles.y = -kick.bobAngles.y;
  shown_ = wanted;
}

void VerticalBob::Footstep(float phase) {
  // A foot comes down where the eyes are lowest, twice a stride.
  const int step = static_cast<int>(std::floor(phase / kPi - 0.5f));
  // The number changes at phases of half pi and one and a half pi, so the frames between them add
  // no second sound.
  if (step == footsteps_) return;
  footsteps_ = step;
  AudioSource* feet = feet_.Get();
  if (feet && footstepSound) feet->PlayOneShot(footstepSound, footstepVolume);
}

MM_REGISTER(VerticalBob) {
  RegisterBobFields(type);
  type.Field("bobAmount", &VerticalBob::bobAmount);
  type.Field("bobPitch", &VerticalBob::bobPitch);
  type.Field("bobRoll", &VerticalBob::bobRoll);
  type.Field("footstepSound", &VerticalBob::footstepSound);
  type.Field("footstepVolume", &VerticalBob::footstepVolume);
  type.Field("deathDrop", &VerticalBob::deathDrop);
  type.Field("deathRoll", &VerticalBob::deathRoll);
}

}  // namespace mm
