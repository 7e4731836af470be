#pragma once
// Plays clips by name on an object and its parts: play, cross-fade, stop, rewind, and the state of
// each clip. Clips advance in game time and pose the transforms after the frame steps.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_state.h"
#include "platform/engine/component.h"

namespace mm {

class Transform;

class Animation : public Component {
 public:
  std::vector<AnimationClip> clips;
  std::string clip;  // the default clip
  bool playAutomatically = true;

  // The default clip; false when there is none.
  bool Play();
  // Stops every other clip; a clip that already plays goes on where it is. False for an unknown name.
  bool Play(const std::string& name);
  // Fades `name` in and every other clip out over `fadeLength` seconds.
  void CrossFade(const std::string& name, float fadeLength = 0.3f);
  void Stop();
  void Stop(const std::string& name);
  void Rewind();
  void Rewind(const std::string& name);
  bool IsPlaying() const;
  bool IsPlaying(const std::string& name) const;
  // The state of a clip, or null.
  AnimationState* operator[](std::string_view name);
  void AddClip(AnimationClip newClip);

  // Advances by `seconds` and poses the parts; the frame step does this with the frame time.
  void Advance(float seconds);

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  struct Pose {
    Transform* target;
    CurveProperty property;
    Vec3 sum;  // positions and scales
    Quat rotation;
    float weight;
  };
  void SyncStates();
  AnimationState* Find(std::string_view name, bool report);
  void Step(AnimationState& s, float seconds);
  void ApplyPose();
  void Accumulate(const AnimationCurve& curve, float clipTime, float weight);

  std::vector<AnimationState> states_;
  std::vector<Pose> pose_;  // reused from frame to frame
};

}  // namespace mm
