#pragma once
// The playback of one clip in an animation component: its time, speed, weight and whether it plays.
#include <string>

#include "platform/anim/animation_clip.h"

namespace mm {

class AnimationState {
 public:
  explicit AnimationState(const AnimationClip& clip)
      : wrapMode(clip.wrapMode), name_(clip.name), length_(clip.length) {}

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  float normalizedTime() const { return time / length_; }
  void SetNormalizedTime(float t) { time = t * length_; }

  float time = 0;    // seconds; keeps growing while a looping clip plays
  float speed = 1;   // negative plays backwards
  float weight = 0;  // share in the blended pose
  bool enabled = false;
  WrapMode wrapMode;

 private:
  friend class Animation;
  // Where in the clip `time` falls under the wrap mode.
  float ClipTime() const;
  std::string name_;
  float length_;
  float fadeTarget_ = 0;
  float fadeRate_ = 0;  // weight per second; 0 when not fading
};

}  // namespace mm
