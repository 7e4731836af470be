#pragma once
// A creature's start when a shot strikes it: its model tips away from the shot and is shoved back a
// little, then settles within a moment. It lives on the creature's "Model" child, put there by the
// first hit. The creature's walking moves its root and its clips pose the model's parts; a clip that
// poses the model itself (a fall) is followed, the start laid over it.
#include "platform/core/math.h"
#include "platform/engine/component.h"

namespace mm {

class Object;

class HitFlinch : public Component {
 public:
  // Degrees and metres at the height of the start, and its whole length in seconds.
  float angle = 12;
  float shove = 0.05f;
  float length = 0.3f;

  // The start of `creature` (the object that takes the damage) struck along `direction`; nothing
  // without a model.
  static void Flinch(Object& creature, Vec3 direction);
  void Start(Vec3 direction);
  bool Flinching() const { return elapsed_ >= 0; }
  // 0 at rest, 1 at the height of the start.
  float Strength() const;

  void OnLateFrame() override;

 private:
  void Pose(float strength);

  // Along the shot, level, in the parent's space.
  Vec3 along_;
  float elapsed_ = -1;
  // The pose under the start, and the pose the start left last frame.
  Vec3 basePosition_;
  Quat baseRotation_ = Quat::Identity();
  Vec3 posedPosition_;
  Quat posedRotation_ = Quat::Identity();
};

}  // namespace mm
