// The player in scripts: the "player" dump (where the player stands, its health, where it looks, whether it
// aims through the sights, the weapon in hand), the "look_at" step, which turns the view to an object the
// way the look stick would: through the look's own aim angles, until the view has settled on it, and the
// "finger_aim" step, which does it as a player's thumb does: on the on-screen look stick, pushed as far as the
// view is off, let go once the view has settled (`above` metres over the object's origin: a bottle's middle).
#include <algorithm>
#include <cmath>

#include "app/hooks/fingers.h"

#include "game/body/fps_player.h"
#include "game/body/fps_rigid_body_walker.h"
#include "game/body/smooth_mouse_look.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/automation/dumps.h"
#include "platform/automation/object_paths.h"
#include "platform/automation/step.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace mm::app {

namespace {

constexpr double kDefaultTimeout = 5;
// Closer than this the view is on the object: far less than a bottle at the far end of a range.
constexpr float kSettledDegrees = 0.2f;

double UnscaledNow() { return Engine::Get().clock().unscaledNow; }

// Rounded, so a trace reads easily and stays the same from run to run.
double Round(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }
nlohmann::json Point(Vec3 v) { return {Round(v.x), Round(v.y), Round(v.z)}; }

FPSPlayer* ThePlayer() {
  Object* player = FindWithTag("Player");
  return player ? player->GetComponent<FPSPlayer>() : nullptr;
}

SmoothMouseLook* TheLook() {
  Camera* camera = Camera::main();
  return camera ? camera->object().GetComponentInParent<SmoothMouseLook>() : nullptr;
}

// The view's yaw (clockwise from +Z seen from above) and pitch (up positive), in -180..180.
Vec2 ViewAngles(const Transform& camera) {
  const Vec3 e = camera.eulerAngles();
  return {DeltaAngle(0, e.y), -DeltaAngle(0, e.x)};
}

nlohmann::json DumpPlayer() {
  FPSPlayer* player = ThePlayer();
  if (!player) return nullptr;
  nlohmann::json out = {{"position", Point(player->transform().position())},
                        {"hitPoints", Round(player->hitPoints)},
                        {"maximumHitPoints", Round(player->maximumHitPoints)},
                        {"dead", player->IsDead()},
                        {"zoomed", player->zoomed}};
  if (const auto* walker = player->object().GetComponent<FPSRigidBodyWalker>()) {
    out["grounded"] = walker->grounded;
    out["jumping"] = walker->jumping;
  }
  if (const Camera* camera = Camera::main()) {
    const Vec2 view = ViewAngles(camera->transform());
    out["yaw"] = Round(view.x);
    out["pitch"] = Round(view.y);
  }
  if (const SmoothMouseLook* look = TheLook()) {
    out["rotationX"] = Round(look->rotationX);
    out["rotationY"] = Round(look->rotationY);
  }
  if (const WeaponBehavior* weapon = dynamic_cast<WeaponBehavior*>(player->WeaponBehaviorComponent.Get()))
    out["weapon"] = {{"name", weapon->object().name()},
                     {"bulletsLeft", weapon->bulletsLeft},
                     {"ammo", weapon->ammo},
                     {"reloading", weapon->Reloading()}};
  return out;
}

class LookAt : public Step {
 public:
  LookAt(std::string path, double timeout) : path_(std::move(path)), timeout_(timeout) {}

  StepResult Update() override {
    if (!started_) {
      started_ = true;
      realStart_ = UnscaledNow();
      PathLookup found = FindUniqueObject(path_);
      if (!found.object) return StepResult::Failed(found.error);
      target_ = found.object->Self();
    }
    const Object* target = target_.Get();
    if (!target) return StepResult::Failed(path_ + " was removed");
    SmoothMouseLook* look = TheLook();
    if (!look || !look->IsActiveAndEnabled()) return StepResult::Failed("the player's look is not enabled");
    const Vec3 at = target->transform().position();
    if (!look->AimAt(at)) return StepResult::Failed(path_ + " lies beyond the look's limits");
    const Transform& camera = Camera::main()->transform();
    const float off = Angle(camera.forward(), at - camera.position());
    if (off <= kSettledDegrees) return StepResult::Done();
    if (UnscaledNow() - realStart_ >= timeout_)
      return StepResult::Failed("timed out: the view is still " + std::to_string(off) + " degrees from " + path_ +
                                (Time::Scale() <= 0 ? " (the game is paused)" : ""));
    return StepResult::Running();
  }

 private:
  std::string path_;
  double timeout_;
  bool started_ = false;
  double realStart_ = 0;
  Handle<Object> target_;
};

constexpr const char* kLookStick = "/PlayerHUD/PlayerControls/TouchSticks/LookStick";
constexpr int kSettledFrames = 10;      // the stick let go, the view must stay on the object this long
constexpr float kFullPushDegrees = 12;  // off by this much or more, the stick is pushed all the way
constexpr float kFullPush = 0.6f;       // in halves of the stick's rectangle: past its range

// How far the view is off the direction: right and up positive, in degrees.
Vec2 Off(const Transform& camera, Vec3 direction) {
  auto yaw = [](Vec3 v) { return std::atan2(v.x, v.z) * kRad2Deg; };
  auto pitch = [](Vec3 v) { return std::atan2(v.y, std::hypot(v.x, v.z)) * kRad2Deg; };
  const Vec3 view = camera.forward();
  return {DeltaAngle(yaw(view), yaw(direction)), pitch(direction) - pitch(view)};
}

class FingerAim : public Step {
 public:
  FingerAim(std::string path, float above, int finger, double timeout)
      : path_(std::move(path)), above_(above), finger_(finger), timeout_(timeout) {}

  StepResult Update() override {
    if (!started_) {
      started_ = true;
      realStart_ = UnscaledNow();
      PathLookup found = FindUniqueObject(path_);
      if (!found.object) return StepResult::Failed(found.error);
      target_ = found.object->Self();
    }
    const Object* target = target_.Get();
    if (!target) return Lift(StepResult::Failed(path_ + " was removed"));
    std::vector<Object*> stick = Engine::Get().FindByPath(kLookStick);
    auto rect =
        stick.size() == 1 && stick[0]->activeInHierarchy() ? RectTransform::PixelRectOf(*stick[0]) : std::nullopt;
    if (!rect || !Camera::main()) return Lift(StepResult::Failed("the look stick is not shown"));
    const Transform& camera = Camera::main()->transform();
    const Vec3 at = target->transform().position() + Vec3{0, above_, 0};
    const Vec2 off = Off(camera, at - camera.position());
    if (std::max(std::abs(off.x), std::abs(off.y)) <= kSettledDegrees) {
      Lift(StepResult::Running());
      if (++settled_ >= kSettledFrames) return StepResult::Done();
    } else {
      settled_ = 0;
      Push(*rect, off);
    }
    if (UnscaledNow() - realStart_ >= timeout_)
      return Lift(StepResult::Failed("timed out: the view is still " +
                                     std::to_string(std::max(std::abs(off.x), std::abs(off.y))) + " degrees from " +
                                     path_ + (Time::Scale() <= 0 ? " (the game is paused)" : "")));
    return StepResult::Running();
  }

 private:
  void Push(const ScreenRect& stick, Vec2 off) {
    auto push = [](float degrees) { return std::clamp(degrees / kFullPushDegrees, -1.0f, 1.0f) * kFullPush; };
    const Vec2 at = stick.center() + Vec2{push(off.x) * stick.width / 2, push(off.y) * stick.height / 2};
    Touch(down_ ? TouchPhase::Move : TouchPhase::Down, finger_, at);
    down_ = true;
    at_ = at;
  }
  StepResult Lift(StepResult result) {
    if (down_) Touch(TouchPhase::Up, finger_, at_);
    down_ = false;
    return result;
  }

  std::string path_;
  float above_;
  int finger_;
  double timeout_;
  bool started_ = false;
  bool down_ = false;
  int settled_ = 0;
  double realStart_ = 0;
  Vec2 at_;
  Handle<Object> target_;
};

[[maybe_unused]] const bool kRegistered =
    Dumps::Register("player", DumpPlayer) &&
    StepKinds::Register("look_at",
                        [](StepArgs& a) {
                          std::string path = a.Path("path");
                          return std::make_unique<LookAt>(std::move(path), a.Seconds("timeout", kDefaultTimeout));
                        }) &&
    StepKinds::Register("finger_aim", [](StepArgs& a) {
      std::string path = a.Path("path");
      const int finger = a.Has("finger") ? a.Count("finger") : 2;
      if (finger < 1 || finger > kMaxFinger) throw ScriptError("\"finger\" is 1 to " + std::to_string(kMaxFinger));
      const auto above = static_cast<float>(a.OptionalNumber("above", 0));
      return std::make_unique<FingerAim>(std::move(path), above, finger, a.Seconds("timeout", kDefaultTimeout));
    });

}  // namespace

}  // namespace mm::app
