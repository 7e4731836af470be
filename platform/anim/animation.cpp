/*
 * Plays named clips on an object and its children, blending several at once by weight. Each clip
 * is paired with a state of the same name at the same index, and SyncStates restores this pairing
 * before a lookup through Find and on each frame. Playing, fading and stopping only change the
 * states. Advance then moves times and weights, gathers the weighted curve values in pose_, and
 * ApplyPose writes them to the transforms.
 */
#include "platform/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/type_registry.h"

namespace mm {

// The stored time runs on unwrapped and is only mapped into the clip here. With a length of 2 and
// a time of 2.5, Loop gives 0.5, PingPong 1.5 and the clamped modes 2.
float AnimationState::ClipTime() const {
  switch (wrapMode) {
    case WrapMode::Loop:
      return Repeat(time, length_);
    case WrapMode::PingPong:
      return PingPong(time, length_);
    case WrapMode::Once:
    case WrapMode::ClampForever:
      break;
  }
  return Clamp(time, 0.0f, length_);
}

void Animation::OnCreate() { SyncStates(); }

void Animation::OnEnable() {
  if (playAutomatically && !clip.empty()) Play();
}

void Animation::OnFrame() { Advance(Time::Delta()); }

// Scene data and copies fill `clips` after construction: states follow the clips by name.
void Animation::SyncStates() {
  auto sameName = [](const AnimationState& s, const AnimationClip& c) { return s.name() == c.name; };
  // When names and order match nothing is rebuilt, which keeps the call on each frame cheap.
  if (std::equal(states_.begin(), states_.end(), clips.begin(), clips.end(), sameName)) return;
  std::vector<AnimationState> next;
  next.reserve(clips.size());
  for (const auto& c : clips) {
    auto old =
        std::find_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.name() == c.name; });
    // A clip that is still there keeps its time, weight and fade even if it moved in the list; a
    // new name starts with a fresh state.
    next.push_back(old != states_.end() ? *old : AnimationState(c));
  }
  states_ = std::move(next);
  // Room for every curve at once: a cross-fade between clips that move different parts never grows the
  // pose in play.
  size_t curves = 0;
  for (const auto& c : clips) curves += c.curves.size();
  pose_.reserve(curves);
}

AnimationState* Animation::Find(std::string_view name, bool report) {
  SyncStates();
  for (auto& s : states_)
    if (s.name() == name) return &s;
  if (report) Log::Warning("Animation of " + object().Path() + ": no clip named \"" + std::string(name) + "\"");
  return nullptr;
}

// Gives null for an unknown name, without a warning. The pointer leads into states_, so it must
// not be kept across AddClip or a change of clips, which can move the states.
AnimationState* Animation::operator[](std::string_view name) { return Find(name, false); }

// A clip of a name already there replaces it, with a fresh state.
void Animation::AddClip(AnimationClip newClip) {
  SyncStates();
  auto it = std::find_if(clips.begin(), clips.end(), [&](const AnimationClip& c) { return c.name == newClip.name; });
  if (it == clips.end()) {
    // The state is built first, because the next line moves the clip's contents away.
    states_.emplace_back(newClip);
    clips.push_back(std::move(newClip));
    return;
  }
  // An index into clips is valid for states_ too, since SyncStates has just aligned them.
  states_[static_cast<size_t>(it - clips.begin())] = AnimationState(newClip);
  *it = std::move(newClip);
}

bool Animation::Play() {
  if (clip.empty()) {
    Log::Warning("Animation of " + object().Path() + ": no default clip to play");
    return false;
  }
  return Play(clip);
}

bool Animation::Play(const std::string& name) {
  AnimationState* target = Find(name, true);
  if (!target) return false;
  for (auto& s : states_)
    if (&s != target) {
      s.enabled = false;
      s.time = 0;
      s.weight = 0;
      s.fadeRate_ = 0;
    }
  // The time is left as it is: a clip already running goes on from its place, and one that was
  // stopped begins at 0 because stopping reset it.
  target->enabled = true;
  target->weight = target->fadeTarget_ = 1;
  target->fadeRate_ = 0;
  return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength) {
  // Guards the division below; with no fade time the others are cut off at once.
  if (fadeLength <= 0) {
    Play(name);
    return;
  }
  AnimationState* target = Find(name, true);
  if (!target) return;
  for (auto& s : states_) {
    if (!s.enabled && &s != target) continue;
    s.fadeTarget_ = &s == target ? 1.0f : 0.0f;
    // The rate is weight per second. A fade of 0.5 seconds gives 2, so a step of 0.1 seconds moves
    // a weight by 0.2.
    s.fadeRate_ = 1 / fadeLength;
  }
  target->enabled = true;
}

void Animation::Stop() {
  for (auto& s : states_) Stop(s.name());
}

void Animation::Stop(const std::string& name) {
  if (AnimationState* s = Find(name, false)) {
    s->enabled = false;
    s->time = 0;
    s->weight = s->fadeRate_ = 0;
  }
}

void Animation::Rewind() {
  for (auto& s : states_) s.time = 0;
}

void Animation::Rewind(const std::string& name) {
  if (AnimationState* s = Find(name, false)) s->time = 0;
}

bool Animation::IsPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::IsPlaying(const std::string& name) const {
  return std::any_of(states_.begin(), states_.end(),
                     [&](const AnimationState& s) { return s.enabled && s.name() == name; });
}

void Animation::Step(AnimationState& s, float seconds) {
  s.time += seconds * s.speed;
  if (s.fadeRate_ > 0) {
    s.weight = MoveTowards(s.weight, s.fadeTarget_, s.fadeRate_ * seconds);
    // MoveTowards lands exactly on its target, so plain equality detects the end of the fade.
    if (s.weight == s.fadeTarget_) s.fadeRate_ = 0;
  }
}

void Animation::Advance(float seconds) {
  SyncStates();
  pose_.clear();
  for (size_t i = 0; i < states_.size(); ++i) {
    AnimationState& s = states_[i];
    if (!s.enabled) continue;
    Step(s, seconds);
    // A Once clip can end on either side: at its length when running forwards, or below 0 with a
    // negative speed.
    bool ranOut = s.wrapMode == WrapMode::Once && (s.time >= s.length() || s.time < 0);
    // A weight of 0 is not enough to end a clip: one that is fading in may still be at 0, for
    // instance after a step of zero seconds.
    bool fadedOut = s.weight <= 0 && s.fadeTarget_ <= 0;
    // A clip that ends leaves its parts at its last pose.
    if (s.weight > 0)
      for (const auto& curve : clips[i].curves) Accumulate(curve, s.ClipTime(), s.weight);
    // The reset waits until the curves have been gathered; done earlier, a time of 0 would put the
    // parts in the clip's first pose.
    if (ranOut || fadedOut) {
      s.enabled = false;
      s.time = 0;
      s.weight = 0;
    }
  }
  ApplyPose();
}

void Animation::Accumulate(const AnimationCurve& curve, float clipTime, float weight) {
  Transform* target = curve.path.empty() ? &transform() : transform().FindChild(curve.path);
  // A curve whose path leads to no child is skipped, and the rest of the clip still plays.
  if (!target) return;
  Vec3 v = curve.Sample(clipTime);
  auto same = [&](const Pose& p) { return p.target == target && p.property == curve.property; };
  auto it = std::find_if(pose_.begin(), pose_.end(), same);
  if (it == pose_.end()) {
    pose_.push_back({target, curve.property, v * weight, Quat::Euler(v), weight});
    return;
  }
  it->weight += weight;
  it->sum += v * weight;
  // The total already includes this weight, so the share yields a running weighted mean: a second
  // rotation of weight 0.5 after one of 0.5 gets 0.5 / 1, which is halfway. With three or more the
  // order of the clips can affect the result.
  it->rotation = Slerp(it->rotation, Quat::Euler(v), weight / it->weight);
}

void Animation::ApplyPose() {
  for (const Pose& p : pose_) {
    // Only positive weights are gathered, so the divisor is never 0. Values 2 and 4 with weights
    // 0.25 and 0.75 give 3.5, and a lone clip at weight 0.3 still applies its full value.
    Vec3 mean = p.sum * (1 / p.weight);
    switch (p.property) {
      case CurveProperty::Position:
        p.target->SetLocalPosition(mean);
        break;
      case CurveProperty::Rotation:
        p.target->SetLocalRotation(p.rotation);
        break;
      case CurveProperty::Scale:
        p.target->SetLocalScale(mean);
        break;
    }
  }
}

// After the frame steps of the game, so a clip started this frame already poses its parts.
MM_REGISTER(Animation) {
  type.Order(1000);
  type.Field("clips", &Animation::clips);
  type.Field("clip", &Animation::clip);
  type.Field("playAutomatically", &Animation::playAutomatically);
}

}  // namespace mm
