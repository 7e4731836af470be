/*
 * Tips a creature's model along the direction of a hit and lets it settle back. Flinch puts the
 * component on the "Model" child if it has none, and Start sets the direction and restarts the
 * clock. Each late frame then advances the clock and lays the tilt, scaled by Strength, over the
 * base pose.
 */
#include "game/weapons/hit_flinch.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace mm {
namespace {

// The share of the start spent tipping; the rest settles back.
constexpr float kRise = 0.18f;

}  // namespace

void HitFlinch::Flinch(Object& creature, Vec3 direction) {
  Transform* model = creature.transform().FindChild("Model");
  if (!model) return;
  Object& o = model->object();
  auto* flinch = o.GetComponent<HitFlinch>();
  if (!flinch) flinch = o.AddComponent<HitFlinch>();
  flinch->Start(direction);
}

void HitFlinch::Start(Vec3 direction) {
  Transform& t = transform();
  // A hit during a flinch keeps the base already held; the current pose is tilted, and taking it
  // would make the tilt stay.
  if (!Flinching()) {
    basePosition_ = posedPosition_ = t.localPosition();
    baseRotation_ = posedRotation_ = t.localRotation();
  }
  const Transform* parent = t.parent();
  Vec3 local = parent ? parent->InverseTransformDirection(direction) : direction;
  local.y = 0;
  along_ = local.SqrLength() > 1e-8f ? local.Normalized() : Vec3::Zero();
  elapsed_ = 0;
}

// With a length of 1 s the strength is 0.5 at 0.09 s, 1 at 0.18 s and 0.5 again at 0.59 s.
float HitFlinch::Strength() const {
  if (!Flinching() || length <= 0) return 0;
  const float t = Clamp01(elapsed_ / length);
  if (t < kRise) return t / kRise;
  return 0.5f * (1 + std::cos(kPi * (t - kRise) / (1 - kRise)));
}

void HitFlinch::OnLateFrame() {
  if (!Flinching()) return;
  elapsed_ += Time::Delta();
  if (elapsed_ >= length) {
    Pose(0);
    elapsed_ = -1;
    return;
  }
  Pose(Strength());
}

// The pose under the start is the one kept, unless something else has posed the model since the last
// frame (a clip): then it is that pose.
void HitFlinch::Pose(float strength) {
  Transform& t = transform();
  if (t.localPosition() != posedPosition_ || t.localRotation() != posedRotation_) {
    basePosition_ = t.localPosition();
    baseRotation_ = t.localRotation();
  }
  const Vec3 axis = Cross(Vec3::Up(), along_);
  // A hit from straight above or below leaves no level direction, so the model stays at its base.
  const bool still = strength <= 0 || axis.SqrLength() <= 0;
  t.SetLocalPosition(still ? basePosition_ : basePosition_ + along_ * (shove * strength));
  t.SetLocalRotation(still ? baseRotation_ : Quat::AngleAxis(angle * strength, axis) * baseRotation_);
  // Read back from the transform so that the next comparison matches what it really holds.
  posedPosition_ = t.localPosition();
  posedRotation_ = t.localRotation();
}

MM_REGISTER(HitFlinch) {
  type.Field("angle", &HitFlinch::angle, {0, 90, "degrees"});
  type.Field("shove", &HitFlinch::shove, {0, 1, "m"});
  type.Field("length", &HitFlinch::length, {0, 5, "s"});
}

}  // namespace mm
