#pragma once
// The view's rise and fall with each footstep, a small nod and sway of the head, the footstep sounds,
// and, once the player has died, the view sinking to the ground. Writes the camera's dampOriginY and
// bobAngles every frame.
#include "game/body/view_bob.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

namespace mm {

class AudioSource;

class VerticalBob : public ViewBob {
 public:
  float bobAmount = 0.045f;  // metres the eyes dip at each footstep
  float bobPitch = 0.5f;     // degrees of nod
  float bobRoll = 0.35f;     // degrees of sway, once per stride
  AudioClipRef footstepSound;
  float footstepVolume = 0.35f;
  // How far the eyes sink and the view rolls once the player has died.
  float deathDrop = 1.35f;
  float deathRoll = 35;

  void OnStart() override;
  void OnFrame() override;

 private:
  // Bob angles that carry the camera's tilt from the last frame's wanted angles to this frame's, given
  // that the camera returns its tilt to rest by itself.
  void Tilt(CameraKick& kick, Vec3 wanted, float dt);
  void Footstep(float phase);

  Handle<AudioSource> feet_;
  Vec3 shown_;
  int footsteps_ = 0;
};

}  // namespace mm
