// The bot: the "play_level" step plays the level in hand as a player would, through the player's own
// controls only: it turns the view with the look (as look_at does), holds the HUD's zoom button, taps its
// fire button, walks with the move stick and waits. It sees what a player sees: the counted targets
// (bottles, steel plates, animals that count), the animals that bite and the enemies that shoot. It fires
// when the shot's first hit is what it aims at and no spared animal stands in the way, and in the bullet
// challenge only when the shot cannot miss. The step ends when the level's result screen shows; the
// "level" dump says how it went.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "game/animals/animal_ai_collider.h"
#include "game/animals/animal_damage.h"
#include "game/body/fps_player.h"
#include "game/body/smooth_mouse_look.h"
#include "game/level/bottle_explosion.h"
#include "game/level/time_manager.h"
#include "game/state/constants.h"
#include "game/weapons/character_damage.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/automation/dumps.h"
#include "platform/automation/step.h"
#include "platform/core/process_state.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace mm::app {

namespace {

constexpr const char* kFireButton = "/PlayerHUD/PlayerControls/Fire";
constexpr const char* kZoomButton = "/PlayerHUD/PlayerControls/Zoom";
// Fingers of their own, apart from the mouse's pointer 0.
constexpr int kFireFinger = 7, kZoomFinger = 8;
constexpr double kDefaultTimeout = 400;
// What the bot wants of a shot before it takes it: a sure hit where a miss loses the level, else a fair one.
constexpr float kSureChance = 0.995f, kFairChance = 0.3f;
// Closer than this it steps no nearer.
constexpr float kClosest = 4;
// Seconds of a step aside when the shot is blocked.
constexpr double kSidestepSeconds = 0.4;
// Seconds a target without a clear shot is left alone.
constexpr double kSkipSeconds = 3;
// Frames of a moving target's motion a sure shot allows for: the view is led two frames ahead, and the
// shot leaves a frame after the press.
constexpr float kStopFrames = 3;
// Metres nearer than the target that something in the line of a sure shot stands in its way.
constexpr float kBeforeTarget = 0.5f;
// An animal that bites and comes this close is dealt with first.
constexpr float kThreatDistance = 18;

// Shots the bot has taken in the level it played last, for the "level" dump.
int shotsTaken = 0;
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { shotsTaken = 0; });

enum class Kind { Bottle, Plate, Animal, Enemy };

struct Target {
  Handle<Object> owner;   // what must be brought down
  Handle<Collider> aim;   // what the shot must hit
  Kind kind;
  bool threat = false;
};

Vec3 CentreOf(const Collider& c) { return c.transform().LocalToWorld().MultiplyPoint(c.center); }

// The collider's half size across the line of sight from `eye`, in degrees: half its width and half its
// height as the view sees them.
Vec2 AngularHalfSize(const Collider& c, Vec3 eye, const Transform& view) {
  const ColliderShape shape = c.Shape();
  Vec3 half = shape.kind == ColliderShape::Kind::Box ? shape.size * 0.5f : Vec3{shape.radius, shape.radius, shape.radius};
  const Mat4 world = c.transform().LocalToWorld();
  const Vec3 centre = world.MultiplyPoint(c.center);
  const float distance = std::max(Distance(eye, centre), 0.01f);
  float w = 0, h = 0;
  for (int i = 0; i < 8; ++i) {
    Vec3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
    const Vec3 offset = world.MultiplyPoint(c.center + corner) - centre;
    w = std::max(w, std::fabs(Dot(offset, view.right())));
    h = std::max(h, std::fabs(Dot(offset, view.up())));
  }
  // The corners reach further than the faces do: count a little less than the full box.
  return {std::atan(0.85f * w / distance) * kRad2Deg, std::atan(0.85f * h / distance) * kRad2Deg};
}

// The share of a weapon's spread (a disc of `spread` degrees about where the view points, `off` degrees
// from the target's centre, shots spread evenly over it) that lands inside a target of `half` degrees,
// with each of `pellets` projectiles a chance of its own.
float HitChance(Vec2 half, Vec2 off, float spread, int pellets) {
  auto inside = [&](float x, float y) { return std::fabs(x + off.x) < half.x && std::fabs(y + off.y) < half.y; };
  if (spread <= 1e-4f) return inside(0, 0) ? 1.0f : 0.0f;
  int hits = 0, all = 0;
  for (int i = -12; i <= 12; ++i)
    for (int j = -12; j <= 12; ++j) {
      const float x = spread * static_cast<float>(i) / 12, y = spread * static_cast<float>(j) / 12;
      if (x * x + y * y > spread * spread) continue;
      ++all;
      hits += inside(x, y);
    }
  const float one = static_cast<float>(hits) / static_cast<float>(std::max(all, 1));
  return 1 - std::pow(1 - one, static_cast<float>(std::max(pellets, 1)));
}

// How far the target's point lies from where the view points, in degrees to the right and up.
Vec2 AimOffset(const Transform& view, Vec3 point) {
  const Vec3 to = point - view.position();
  const float ahead = Dot(to, view.forward());
  return {std::atan2(Dot(to, view.right()), ahead) * kRad2Deg, std::atan2(Dot(to, view.up()), ahead) * kRad2Deg};
}

bool IsPartOf(const Object* part, const Object& whole) {
  for (const Transform* t = part ? &part->transform() : nullptr; t; t = t->parent())
    if (&t->object() == &whole) return true;
  return false;
}

bool TouchesSparedAnimal(const Object* o) {
  for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    if (t->object().CompareTag("Animal")) return true;
  return false;
}

// The collider a shot at this object should hit: its own, or the first solid one below it that is not a
// head (a head shot kills without counting).
Collider* SolidColliderOf(Object& o) {
  for (Collider* c : o.GetComponentsInChildren<Collider>())
    if (!c->isTrigger && c->enabled() && !c->object().CompareTag("Head") && c->object().activeInHierarchy()) return c;
  return nullptr;
}

std::vector<Target> SeenTargets(Vec3 eye) {
  std::vector<Target> out;
  auto add = [&](Object& owner, Collider* aim, Kind kind, bool threat) {
    if (aim) out.push_back({owner.Self(), aim->Self<Collider>(), kind, threat});
  };
  for (Object* b : FindAllWithTag("Bottle"))
    if (b->GetComponent<BottleExplosion>()) add(*b, b->GetComponent<Collider>(), Kind::Bottle, false);
  for (Object* m : FindAllWithTag("Metal")) add(*m, m->GetComponent<Collider>(), Kind::Plate, false);
  for (AnimalDamage* a : FindComponents<AnimalDamage>()) {
    if (a->IsDying() || a->animalLife <= 0 || TouchesSparedAnimal(SolidColliderOf(a->object()) ? &SolidColliderOf(a->object())->object() : nullptr)) continue;
    const auto* behaviour = a->object().GetComponent<AnimalAiCollider>();
    const bool bites = behaviour && behaviour->AttackAbleAnimal;
    const bool close = Distance(a->transform().position(), eye) < kThreatDistance;
    if (a->targetKilling || (bites && close)) add(a->object(), SolidColliderOf(a->object()), Kind::Animal, bites && close);
  }
  for (CharacterDamage* c : FindComponents<CharacterDamage>())
    if (!c->IsDead()) add(c->object(), SolidColliderOf(c->object()), Kind::Enemy, true);
  return out;
}

// The centre of a HUD button in screen pixels, or nothing when it is not shown.
std::optional<Vec2> ButtonCentre(const char* path) {
  std::vector<Object*> found = Engine::Get().FindByPath(path);
  if (found.size() != 1 || !found[0]->activeInHierarchy()) return std::nullopt;
  auto rect = RectTransform::PixelRectOf(*found[0]);
  if (!rect) return std::nullopt;
  return rect->center();
}

class PlayLevel : public Step {
 public:
  explicit PlayLevel(double timeout) : timeout_(timeout) {}

  StepResult Update() override {
    const double now = Engine::Get().clock().unscaledNow;
    if (!started_) started_ = true, startedAt_ = now, shotsTaken = 0;
    // It plays with its fingers on the on-screen controls, so they are shown.
    Input::UseDevice(InputDevice::Touch);
    CountShots();
    if (Constants::GameCompleted || Constants::GameFailed) return Finish(StepResult::Done());
    if (now - startedAt_ > timeout_) return Finish(StepResult::Failed("the level was still going after the step's timeout"));
    if (Time::Scale() <= 0) return StepResult::Running();  // behind a dialogue the game stands still
    // Once the last target is down the result screen is on its way.
    if (Constants::killCounter >= Constants::totalEnemies && Constants::totalEnemies > 0) {
      LetGo();
      return StepResult::Running();
    }
    Act();
    return StepResult::Running();
  }

 private:
  StepResult Finish(StepResult result) {
    LetGo();
    Zoom(false);
    return result;
  }

  void Act() {
    FPSPlayer* player = ThePlayer();
    WeaponBehavior* weapon = player ? dynamic_cast<WeaponBehavior*>(player->WeaponBehaviorComponent.Get()) : nullptr;
    SmoothMouseLook* look = TheLook();
    Camera* camera = Camera::main();
    if (!player || !weapon || !look || !camera || player->IsDead()) return LetGo();
    const Transform& view = camera->transform();
    if (firing_) return FollowShot(*weapon);
    if (settleFrames_ > 0) {
      --settleFrames_;
      return;
    }
    Target* target = Choose(view);
    if (!target) return Walk(0, 0);
    Collider& aim = *target->aim.Get();
    const Vec3 point = Lead(aim, view.position());
    look->AimAt(point);
    const float distance = Distance(view.position(), point);
    const bool mustHit = Constants::ModeSelected == "bulletmode";
    // Close up the sights only slow the turn, unless every bullet must hit.
    Zoom(weapon->canZoom && (distance > kClosest || mustHit));
    const Vec2 half = AngularHalfSize(aim, view.position(), view);
    const float spread = weapon->shotSpread * (player->zoomed ? weapon->zoomSpread : 1.0f);
    const float best = HitChance(half, {0, 0}, spread, weapon->projectileCount);
    const float wanted = mustHit ? kSureChance : kFairChance;
    if (best < wanted && distance > kClosest && !target->threat) return Walk(0, 1);
    // A step aside, for a moment, when something stands in the way of the shot.
    Walk(Engine::Get().clock().unscaledNow < sidestepUntil_ ? sidestep_ : 0, 0);
    // The view is on its way still while the shot it would take is much worse than a centred one.
    // A shot lands at once, where the target is now, not where the view is led to; it leaves in a physics
    // step to come, so the view's drift over a frame counts too.
    const Vec2 off = AimOffset(view, CentreOf(aim));
    const Vec2 drift = lastOff_ ? off - *lastOff_ : Vec2{0, 0};
    lastOff_ = off;
    // Where a miss loses the level, a moving target counts smaller by how far it may be from where the
    // view is led if it stops or turns short before the shot: an animal bolting is left until it slows.
    const Vec2 sure = mustHit ? half - Vec2{1, 1} * (motion_ * kStopFrames) : half;
    const float now = std::min(HitChance(sure, off, spread, weapon->projectileCount),
                               HitChance(sure, off + drift, spread, weapon->projectileCount));
    if (now < (mustHit ? wanted : std::min(wanted, best)) || now < best * 0.8f || weapon->Reloading() || !weapon->canShoot) return;
    if (!ClearShot(view, *target, spread, drift.Length(), mustHit)) {
      if (++blockedFrames_ % 20 == 0) sidestepUntil_ = Engine::Get().clock().unscaledNow + kSidestepSeconds;
      if (blockedFrames_ > 120) Skip(*target);
      return;
    }
    blockedFrames_ = 0;
    if (weapon->bulletsLeft + weapon->ammo <= 0) return;  // pressing fire now would only lose the level
    Press(*weapon);
  }

  // The target to go for: what threatens first, then sure shots at bottles, then the surest shot.
  Target* Choose(const Transform& view) {
    targets_ = SeenTargets(view.position());
    std::erase_if(targets_, [&](const Target& t) {
      return !t.owner || !t.aim || Skipped(t.owner);
    });
    if (targets_.empty()) return nullptr;
    auto score = [&](const Target& t) {
      const Vec3 to = CentreOf(*t.aim.Get()) - view.position();
      float s = Angle(view.forward(), to) + to.Length() * 0.05f;
      if (t.threat) s -= 1000;
      if (t.kind == Kind::Plate) s += 200;  // steel only when the bottles are out of reach
      if (current_ && t.owner == current_) s -= 30;  // keep on what is in the sights
      return s;
    };
    auto best = std::min_element(targets_.begin(), targets_.end(), [&](const Target& a, const Target& b) { return score(a) < score(b); });
    if (best->owner != current_) {
      current_ = best->owner;
      lastSeen_.reset();
      lastOff_.reset();
      blockedFrames_ = 0;
    }
    return &*best;
  }

  // Where a moving target will be when the view has caught up with it: the look closes about a third of
  // the way each frame. The motion is taken as the eyes see it, so the player's own steps count too.
  Vec3 Lead(const Collider& aim, Vec3 eye) {
    const Vec3 seen = CentreOf(aim) - eye;
    Vec3 ahead = seen;
    motion_ = lastSeen_ ? Angle(seen, *lastSeen_) : 0.0f;
    if (lastSeen_) ahead = seen + (seen - *lastSeen_) * 2.0f;
    lastSeen_ = seen;
    return eye + ahead;
  }

  // The shot goes where the view looks: its first hit must be the target, and nothing a spread shot can
  // reach (a ring of rays a little wider than the spread) may be a spared animal. Where a miss loses the
  // level, nothing else may stand before the target within that ring either, widened by the view's drift:
  // the edge of a post beside the line of sight is hit as surely as the post.
  bool ClearShot(const Transform& view, const Target& target, float spread, float drift, bool mustHit) const {
    const Vec3 from = view.position() + view.forward() * 0.5f;
    RaycastHit hit;
    if (!Physics::Raycast(from, view.forward(), hit, 2000, kShotLayers)) return false;
    if (!hit.object() || TouchesSparedAnimal(hit.object()) || !IsPartOf(hit.object(), *target.owner.Get())) return false;
    const float targetAt = hit.distance;
    auto ring = [&](float degrees, auto&& blocks) {
      const float reach = std::tan(degrees * kDeg2Rad);
      for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / 12;
        const Vec3 ray = (view.forward() + (view.right() * std::cos(a) + view.up() * std::sin(a)) * reach).Normalized();
        if (Physics::Raycast(from, ray, hit, 2000, kShotLayers) && blocks(hit)) return false;
      }
      return true;
    };
    if (!ring(spread + 0.2f, [](const RaycastHit& h) { return TouchesSparedAnimal(h.object()); })) return false;
    // Before the target by more than a neighbour beside it would stand.
    return !mustHit || ring(spread + drift + 0.02f, [&](const RaycastHit& h) {
      return h.distance < targetAt - kBeforeTarget && !IsPartOf(h.object(), *target.owner.Get());
    });
  }

  // A target out of a clear shot is left for a while: it may come out, or the bot may step to see it.
  bool Skipped(const Handle<Object>& owner) const {
    const double now = Engine::Get().clock().unscaledNow;
    return std::any_of(skipped_.begin(), skipped_.end(), [&](const auto& s) { return s.first == owner && s.second > now; });
  }

  void Skip(const Target& target) {
    skipped_.emplace_back(target.owner, Engine::Get().clock().unscaledNow + kSkipSeconds);
    sidestep_ = -sidestep_;
    blockedFrames_ = 0;
  }

  void Press(const WeaponBehavior& weapon) {
    auto fire = ButtonCentre(kFireButton);
    if (!fire) return;
    PointerEvents::Down(*fire, kFireFinger);
    firing_ = true;
    pressedFrames_ = 0;
    bulletsBefore_ = weapon.bulletsLeft + weapon.ammo;
  }

  // Every shot spends one bullet; a reload only moves them from the reserve into the magazine.
  void CountShots() {
    FPSPlayer* player = ThePlayer();
    const WeaponBehavior* weapon =
        player ? dynamic_cast<WeaponBehavior*>(player->WeaponBehaviorComponent.Get()) : nullptr;
    if (!weapon) return;
    const int bullets = weapon->bulletsLeft + weapon->ammo;
    if (bulletsSeen_ >= 0 && bullets < bulletsSeen_) shotsTaken += bulletsSeen_ - bullets;
    bulletsSeen_ = bullets;
  }

  // Holds the button until the weapon has fired, then lets go and waits for the bottle to break.
  void FollowShot(const WeaponBehavior& weapon) {
    ++pressedFrames_;
    // A reload moves bullets from the reserve into the magazine: only a shot spends one.
    const bool fired = weapon.bulletsLeft + weapon.ammo < bulletsBefore_;
    if (!fired && pressedFrames_ < 30) return;
    ReleaseFire();
    settleFrames_ = 2;
  }

  void ReleaseFire() {
    if (!firing_) return;
    if (auto fire = ButtonCentre(kFireButton)) PointerEvents::Up(*fire, kFireFinger);
    else PointerEvents::Up({0, 0}, kFireFinger);
    firing_ = false;
  }

  // Holds the zoom button; a reload lets the sights go, and then it is pressed again.
  void Zoom(bool on) {
    FPSPlayer* player = ThePlayer();
    if (zoomHeld_ && on && player && !player->zoomed && ++zoomWaited_ > 20) {
      Zoom(false);
      return;
    }
    if (on == zoomHeld_) return;
    auto zoom = ButtonCentre(kZoomButton);
    if (on && !zoom) return;
    if (on) PointerEvents::Down(*zoom, kZoomFinger);
    else PointerEvents::Up(zoom.value_or(Vec2{0, 0}), kZoomFinger);
    zoomHeld_ = on;
    zoomWaited_ = 0;
  }

  void Walk(float right, float forward) {
    VirtualInput::SetAxis("Horizontal", right, 3);
    VirtualInput::SetAxis("Vertical", forward, 3);
  }

  void LetGo() {
    ReleaseFire();
    Walk(0, 0);
  }

  static FPSPlayer* ThePlayer() {
    Object* p = FindWithTag("Player");
    return p ? p->GetComponent<FPSPlayer>() : nullptr;
  }
  static SmoothMouseLook* TheLook() {
    Camera* camera = Camera::main();
    return camera ? camera->object().GetComponentInParent<SmoothMouseLook>() : nullptr;
  }

  double timeout_;
  bool started_ = false;
  double startedAt_ = 0;
  std::vector<Target> targets_;
  std::vector<std::pair<Handle<Object>, double>> skipped_;  // and until when
  Handle<Object> current_;
  std::optional<Vec3> lastSeen_;
  float motion_ = 0;  // degrees the target moved across the view over the last frame
  std::optional<Vec2> lastOff_;
  bool firing_ = false, zoomHeld_ = false;
  int pressedFrames_ = 0, settleFrames_ = 0, blockedFrames_ = 0, zoomWaited_ = 0, bulletsBefore_ = 0, bulletsSeen_ = -1;
  float sidestep_ = 1;
  double sidestepUntil_ = 0;
};

double Tenths(float v) { return std::round(static_cast<double>(v) * 10) / 10; }

// How the level in hand is going: its result once a result screen shows, the time and bullets left, the
// bot's shots and the counters.
nlohmann::json DumpLevel() {
  nlohmann::json out = {{"mode", Constants::ModeSelected},        {"level", Constants::level},
                        {"killCounter", Constants::killCounter},  {"totalEnemies", Constants::totalEnemies},
                        {"timeGranted", Tenths(Constants::time)}, {"shots", shotsTaken}};
  out["result"] = Constants::GameCompleted ? "won" : Constants::GameFailed ? "lost" : "playing";
  if (Constants::GameFailed && !Constants::GameCompleted) out["reason"] = Constants::failureMessage;
  if (const TimeManager* clock = FindComponent<TimeManager>()) out["timeLeft"] = Tenths(clock->timer);
  Object* p = FindWithTag("Player");
  const FPSPlayer* player = p ? p->GetComponent<FPSPlayer>() : nullptr;
  if (const WeaponBehavior* weapon =
          player ? dynamic_cast<WeaponBehavior*>(player->WeaponBehaviorComponent.Get()) : nullptr)
    out["bulletsLeft"] = weapon->bulletsLeft + weapon->ammo;
  return out;
}

[[maybe_unused]] const bool kRegistered =
    Dumps::Register("level", DumpLevel) && StepKinds::Register("play_level", [](StepArgs& a) {
      return std::make_unique<PlayLevel>(a.Seconds("timeout", kDefaultTimeout));
    });

}  // namespace

}  // namespace mm::app
