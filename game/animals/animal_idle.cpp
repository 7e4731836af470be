#include "game/animals/animal_idle.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "game/weapons/gunfire_noise.h"
#include "platform/anim/animation.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"

namespace mm {
namespace {

// How often a pause ends in a walk rather than more grazing or looking about.
constexpr float kWalkShare = 0.4f;
constexpr int kTries = 6;
// A walk shorter than this beyond the agent's stopping distance is not worth taking.
constexpr float kShortestWalk = 1.5f;
// Seconds a walk or a flight may run over the time its length needs, when something stands in the way.
constexpr float kSlack = 3;
constexpr float kArrivedWithin = 0.3f;
constexpr float kAlertTurn = 240;  // degrees per second, turning to face gunfire
constexpr float kCrossFade = 0.25f;
// A predator's bolt from a shot at its feet is short: it then turns on the shooter.
constexpr float kPredatorBolt = 0.4f;
// A prey animal shot at runs farther than one that only heard the shot.
constexpr float kNearMissFlight = 1.5f;
constexpr float kBoltTurns[] = {0, 40, -40, 80, -80};

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
float FlatDistance(Vec3 a, Vec3 b) { return Flat(a - b).Length(); }

float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float length = ab.SqrLength();
  const float t = length > 0 ? std::clamp(Dot(p - a, ab) / length, 0.0f, 1.0f) : 0.0f;
  return Distance(p, a + ab * t);
}

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

// FNV-1a: the same number with every standard library and processor, so an animal's choices repeat on the
// phones too (std::hash differs between libraries).
uint64_t PathHash(std::string_view path) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : path) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return h;
}

void CrossFade(const AnimalIdle::Lent& b, const std::string& clip) {
  if (Animation* a = b.anim) a->CrossFade(clip, kCrossFade);
}

}  // namespace

const char* AnimalIdle::Name(Doing d) {
  switch (d) {
    case Doing::Graze: return "graze";
    case Doing::Look: return "look";
    case Doing::Walk: return "walk";
    case Doing::Flee: return "flee";
    case Doing::Alert: return "alert";
  }
  return "";
}

const std::string& AnimalIdle::ClipOf(const Lent& b, Doing d) const {
  switch (d) {
    case Doing::Graze: return grazeAnim;
    case Doing::Walk: return walkAnim;
    case Doing::Flee: return b.runAnim;
    case Doing::Look:
    case Doing::Alert: break;
  }
  return b.idleAnim;
}

void AnimalIdle::OnStart() {
  home_ = transform().position();
  uint64_t seed = Mix(Random::Global().seed(), PathHash(object().Path()));
  seed = Mix(seed, std::bit_cast<uint32_t>(home_.x));
  random_.Seed(Mix(seed, std::bit_cast<uint32_t>(home_.z)));
  heard_ = GunfireNoise::shots;
  // Not all in step: each starts somewhere in a pause of its own.
  doing_ = random_.Value() < 0.5f ? Doing::Graze : Doing::Look;
  until_ = Time::Now() + random_.Range(0.5f, 5.0f);
}

void AnimalIdle::Rest(const Lent& b) {
  Listen(b);
  // The first rest follows the clip the animal starts with into what it does.
  if (Animation* a = b.anim; a && !a->IsPlaying(ClipOf(b, doing_))) a->CrossFade(ClipOf(b, doing_), kCrossFade);
  const float now = Time::Now();
  switch (doing_) {
    case Doing::Walk:
    case Doing::Flee:
      if (!Arrived(b) && now < until_) return;
      // Once away it stops and looks back at the shooter.
      if (doing_ == Doing::Flee)
        Stand(b, Doing::Alert, random_.Range(2.0f, 4.0f));
      else
        Next(b);
      return;
    case Doing::Alert: FaceThreat(Time::Delta()); [[fallthrough]];
    case Doing::Graze:
    case Doing::Look:
      if (now >= until_) Next(b);
      return;
  }
}

void AnimalIdle::Release(const Lent& b) {
  heard_ = GunfireNoise::shots;
  doing_ = Doing::Look;
  until_ = 0;
  if (!std::exchange(moving_, false)) return;
  if (NavMeshAgent* agent = b.agent) agent->Stop();
}

void AnimalIdle::Listen(const Lent& b) {
  if (GunfireNoise::shots == heard_) return;
  heard_ = GunfireNoise::shots;
  const Vec3 body = BodyCentre();
  bool nearMissed = false;
  for (Vec3 end : GunfireNoise::ends)
    nearMissed = nearMissed || DistanceToSegment(body, GunfireNoise::at, end) <= nearMiss;
  if (!nearMissed && Distance(GunfireNoise::at, body) > hearing) return;
  threat_ = GunfireNoise::at;
  Startle(b, nearMissed);
}

// Prey run from any shot they hear, farther from one at them; a biter only jumps from a shot at it and
// otherwise stands and faces where the shot came from.
void AnimalIdle::Startle(const Lent& b, bool nearMissed) {
  const bool prey = !b.bites;
  if (prey || nearMissed) {
    const float distance = !prey ? flight * kPredatorBolt : nearMissed ? flight * kNearMissFlight : flight;
    if (Bolt(b, distance)) return;
  }
  // A biter stares a while at what it heard.
  Stand(b, Doing::Alert, random_.Range(3.5f, 5.5f));
}

void AnimalIdle::Next(const Lent& b) {
  if (random_.Value() < kWalkShare && WalkSomewhere(b)) return;
  const bool prey = !b.bites;
  const bool graze = random_.Value() < (prey ? 0.65f : 0.35f);
  Stand(b, graze ? Doing::Graze : Doing::Look, prey ? random_.Range(4.0f, 9.0f) : random_.Range(3.0f, 6.0f));
}

void AnimalIdle::Stand(const Lent& b, Doing d, float seconds) {
  if (std::exchange(moving_, false))
    if (NavMeshAgent* agent = b.agent) agent->Stop();
  doing_ = d;
  until_ = Time::Now() + seconds;
  CrossFade(b, ClipOf(b, d));
}

bool AnimalIdle::WalkTo(const Lent& b, Vec3 target, float speed, Doing d) {
  NavMeshAgent* agent = b.agent;
  if (!agent || !Navigation::IsReady() || !agent->isOnNavMesh()) return false;
  const Vec3 at = transform().position();
  Vec3 onMesh;
  if (!Navigation::SampleReachable(at, target, onMesh)) return false;
  const float length = FlatDistance(onMesh, at);
  if (length < agent->stoppingDistance + kShortestWalk) return false;
  agent->speed = speed;
  agent->Resume();
  agent->SetDestination(onMesh);
  moving_ = true;
  doing_ = d;
  until_ = Time::Now() + length / std::max(speed, 0.1f) + kSlack;
  CrossFade(b, ClipOf(b, d));
  return true;
}

bool AnimalIdle::WalkSomewhere(const Lent& b) {
  for (int i = 0; i < kTries; ++i) {
    const Vec2 spot = random_.InsideUnitCircle() * area;
    if (WalkTo(b, home_ + Vec3{spot.x, 0, spot.y}, walkSpeed, Doing::Walk)) return true;
  }
  return false;
}

// Away from the shooter, a little to one side, and never beyond a flight's length from its area.
bool AnimalIdle::Bolt(const Lent& b, float distance) {
  const Vec3 at = transform().position();
  Vec3 away = Flat(at - threat_);
  away = away.SqrLength() > 1e-6f ? away.Normalized() : Flat(-transform().forward()).Normalized();
  const float jitter = random_.Range(-25.0f, 25.0f);
  for (float turn : kBoltTurns) {
    const Vec3 target = at + Quat::AngleAxis(jitter + turn, Vec3::Up()) * away * distance;
    if (FlatDistance(target, home_) > area + flight) continue;
    if (WalkTo(b, target, b.runSpeed, Doing::Flee)) return true;
  }
  return false;
}

bool AnimalIdle::Arrived(const Lent& b) const {
  const NavMeshAgent* agent = b.agent;
  return !agent ||
         FlatDistance(transform().position(), agent->destination()) <= agent->stoppingDistance + kArrivedWithin;
}

void AnimalIdle::FaceThreat(float dt) {
  const Vec3 to = Flat(threat_ - transform().position());
  if (to.SqrLength() < 1e-4f) return;
  transform().SetRotation(RotateTowards(transform().rotation(), Quat::LookRotation(to.Normalized()), kAlertTurn * dt));
}

Vec3 AnimalIdle::BodyCentre() const {
  const NavMeshAgent* agent = object().GetComponent<NavMeshAgent>();
  return transform().position() + Vec3::Up() * (agent ? agent->height * 0.5f : 0.5f);
}

MM_REGISTER(AnimalIdle) {
  type.Field("walkAnim", &AnimalIdle::walkAnim);
  type.Field("grazeAnim", &AnimalIdle::grazeAnim);
  type.Field("area", &AnimalIdle::area, {0, 1000, "m"});
  type.Field("walkSpeed", &AnimalIdle::walkSpeed, {0, 20, "m/s"});
  type.Field("hearing", &AnimalIdle::hearing, {0, 10000, "m"});
  type.Field("nearMiss", &AnimalIdle::nearMiss, {0, 100, "m"});
  type.Field("flight", &AnimalIdle::flight, {0, 1000, "m"});
}

}  // namespace mm
