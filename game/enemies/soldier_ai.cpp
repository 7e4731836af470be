/*
 * Runs a soldier as a state machine, stepped by OnPhysicsStep. It patrols around its start point
 * until it is hurt, sees the player or hears a shot; then it is alerted and, after a reaction
 * time, alternates between firing bursts and advancing. Being hurt can send it into cover, from
 * which it returns to firing. Enter makes the state changes and restarts `stateSince_`, which the
 * states read as their clock. Walk, Halt, Face and Play carry out the moves, and NPCAttack fires
 * the shots.
 */
#include "game/enemies/soldier_ai.h"

#include <array>

#include "game/body/fps_player.h"
#include "game/enemies/npc_attack.h"
#include "game/weapons/character_damage.h"
#include "game/weapons/gunfire_noise.h"
#include "platform/anim/animation.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/nav/nav_mesh_agent.h"

namespace mm {
namespace {

// Overwrites the last shot with one long past, so HearsGunfire does not react to a shot from
// before the reset.
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { GunfireNoise::Shot({}, -1e9f); });

constexpr float kEyeHeight = 1.6f;
constexpr float kKneelingEyes = 1.0f;
// What cover must hide of a kneeling soldier: up to its belt, as waist-high sandbags do; the chest and
// head may show over it.
constexpr float kCoverHeight = 0.5f;
// A shot heard this long after it was fired still gives the player away.
constexpr float kHeardFor = 0.5f;
// How far off the player a soldier may face and still fire, in degrees.
constexpr float kFiringCone = 12;
constexpr float kRepathEvery = 0.5f;
constexpr float kArrived = 0.5f;
// A walk that has not arrived by then (blocked by others) is over.
constexpr float kLongestWalk = 12;
constexpr float kLongestRunToCover = 5;
constexpr float kStandingSpeed = 0.3f;

// Drops the height, so turning and angles are judged on the level even when the player stands
// higher or lower.
Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

void SoldierAI::OnStart() {
  if (Object* found = Find("FPS Player")) player_ = found->GetHandle<FPSPlayer>();
  agent_ = object().GetHandle<NavMeshAgent>();
  anim_ = object().GetHandle<Animation>();
  attack_ = object().GetHandle<NPCAttack>();
  life_ = object().GetHandle<CharacterDamage>();
  if (const CharacterDamage* life = life_.Get()) lastHitPoints_ = life->hitPoints;
  home_ = transform().position();
  // A random first wait keeps soldiers that start together from setting off in step.
  nextMove_ = Time::Now() + Random::Global().Range(0.0f, patrolPause);
}

std::string SoldierAI::StateName() const {
  switch (state_) {
    case SoldierState::Patrol: return "patrol";
    case SoldierState::Alerted: return "alerted";
    case SoldierState::Engage: return "engage";
    case SoldierState::Advance: return "advance";
    case SoldierState::Cover: return "cover";
  }
  return "";
}

void SoldierAI::OnPhysicsStep() {
  const CharacterDamage* life = life_.Get();
  const FPSPlayer* player = player_.Get();
  if ((life && life->IsDead()) || !player) return Halt();
  // Called once a step, because WasHurt also updates the hit points it compares with.
  hurt_ = WasHurt();
  if (!noticed_ && (hurt_ || SeesPlayer() || HearsGunfire())) Notice();
  if (player->IsDead()) {
    Halt();
    return Play(idleAnim);
  }
  // Can follow Notice in the same step, so a soldier surprised by a hit may skip Alerted.
  // FindCover comes last in the test as the costly part: it may cast 80 rays.
  if (hurt_ && noticed_ && state_ != SoldierState::Cover && Time::Now() >= coverAllowedAt_ && FindCover(coverSpot_))
    Enter(SoldierState::Cover);
  switch (state_) {
    case SoldierState::Patrol: return Patrol();
    case SoldierState::Alerted: return Alerted();
    case SoldierState::Engage: return Engage();
    case SoldierState::Advance: return Advance();
    case SoldierState::Cover: return TakeCover();
  }
}

Vec3 SoldierAI::Eyes() const {
  const bool kneeling = state_ == SoldierState::Cover && inCover_;
  return transform().position() + Vec3{0, kneeling ? kKneelingEyes : kEyeHeight, 0};
}

float SoldierAI::DistanceToPlayer() const {
  const FPSPlayer* player = player_.Get();
  // Without a player, a distance beyond every range.
  return player ? Distance(Eyes(), player->transform().position()) : 1e9f;
}

bool SoldierAI::SeesPlayer() const {
  const FPSPlayer* player = player_.Get();
  if (!player) return false;
  const Vec3 eyes = player->transform().position();
  if (Distance(Eyes(), eyes) > sightRange) return false;
  const Vec3 towards = Flat(eyes - transform().position());
  // `fieldOfView` is the whole cone: 120 lets the player be up to 60 degrees to either side. A
  // player straight above or below has no level direction, so the angle is skipped.
  if (towards.SqrLength() > 1e-4f && Angle(Flat(transform().forward()), towards) > fieldOfView * 0.5f) return false;
  return NPCAttack::ClearLine(Eyes(), eyes);
}

// Needs no line of sight. Shots of other soldiers count too, since FireOneShot reports them to the
// same place.
bool SoldierAI::HearsGunfire() const {
  return Time::Now() - GunfireNoise::time <= kHeardFor &&
         Distance(GunfireNoise::at, transform().position()) <= hearingRange;
}

bool SoldierAI::WasHurt() {
  const CharacterDamage* life = life_.Get();
  if (!life) return false;
  // Only a drop counts; healing just moves the mark for the next comparison.
  const bool hurt = life->hitPoints < lastHitPoints_;
  lastHitPoints_ = life->hitPoints;
  return hurt;
}

void SoldierAI::Notice() {
  // Nothing here clears this or enters Patrol again, so a soldier once roused stays in the fight.
  noticed_ = true;
  Enter(SoldierState::Alerted);
}

void SoldierAI::Enter(SoldierState next) {
  state_ = next;
  stateSince_ = Time::Now();
  inCover_ = false;
  // `coverSpot_` must be set before this; FindCover does so just ahead of the call.
  if (next == SoldierState::Cover) Walk(coverSpot_, runSpeed);
  // Lets Advance set its path at once, whatever wait Patrol left in the shared timer.
  if (next == SoldierState::Advance) nextMove_ = 0;
}

void SoldierAI::Patrol() {
  const NavMeshAgent* a = agent_.Get();
  const float now = Time::Now();
  const bool walking = a && a->hasDestination() && !a->isStopped();
  // While patrolling, `stateSince_` is the start of the current walk, not of the state.
  if (walking && a->remainingDistance() > kArrived && now - stateSince_ < kLongestWalk) return Play(walkAnim);
  if (walking) {
    Halt();
    // The pause counts from arrival, or from giving up the walk.
    nextMove_ = now + patrolPause;
  }
  Play(idleAnim);
  if (now < nextMove_) return;
  const Vec2 r = Random::Global().InsideUnitCircle() * patrolRadius;
  stateSince_ = now;
  nextMove_ = now + patrolPause;
  // Drawn around `home_`, not the current position, so the patrol does not drift away.
  Walk(home_ + Vec3{r.x, 0, r.y}, walkSpeed);
}

void SoldierAI::Alerted() {
  Halt();
  Play(aimAnim);
  if (const FPSPlayer* player = player_.Get()) Face(player->transform().position());
  if (Time::Now() - stateSince_ < reactionTime) return;
  burstLeft_ = burstLength;
  // The first shot is due at once, but still waits until the soldier faces the player.
  nextShot_ = Time::Now();
  Enter(SoldierState::Engage);
}

void SoldierAI::Engage() {
  const FPSPlayer* player = player_.Get();
  // `player` needs no test here or in Advance: OnPhysicsStep returns before the switch without
  // one.
  const Vec3 target = player->transform().position();
  if (DistanceToPlayer() > engageRange || !NPCAttack::ClearLine(Eyes(), target)) return Enter(SoldierState::Advance);
  Halt();
  Play(aimAnim);
  Face(target);
  const float now = Time::Now();
  const Vec3 towards = Flat(target - transform().position());
  // A shot that is due but outside the cone is not lost: it goes off once Face has turned the
  // soldier far enough.
  if (now < nextShot_ || (towards.SqrLength() > 1e-4f && Angle(Flat(transform().forward()), towards) > kFiringCone))
    return;
  if (NPCAttack* attack = attack_.Get()) attack->FireOneShot();
  // A `burstLength` of 3 gives three shots with two `shotInterval` gaps, then the pause. A
  // `burstPause` of 2 s varies from 1.5 to 2.5 s, so soldiers do not fire in rhythm.
  if (--burstLeft_ > 0) {
    nextShot_ = now + shotInterval;
    return;
  }
  burstLeft_ = burstLength;
  nextShot_ = now + burstPause * Random::Global().Range(0.75f, 1.25f);
}

void SoldierAI::Advance() {
  const FPSPlayer* player = player_.Get();
  const Vec3 target = player->transform().position();
  // Closer than the limit at which Engage gives up: with a range of 40 m it advances beyond 40 and
  // fires again from 30. The gap stops it from flickering between the two states at the edge.
  if (DistanceToPlayer() <= engageRange * 0.75f && NPCAttack::ClearLine(Eyes(), target)) {
    // Comes to a stop and shoulders the rifle before the next shot.
    nextShot_ = std::max(nextShot_, Time::Now() + shotInterval);
    return Enter(SoldierState::Engage);
  }
  Play(runAnim);
  if (Time::Now() < nextMove_) return;
  // The player moves, so the path is renewed twice a second rather than every step.
  nextMove_ = Time::Now() + kRepathEvery;
  Walk(target, runSpeed);
}

// Two phases: the run to the spot, then kneeling there for `coverTime`. The run ends on arrival,
// after 5 s, or when the soldier barely moves once 1 s has passed; that first second gives it time
// to get going.
void SoldierAI::TakeCover() {
  const float now = Time::Now();
  if (const FPSPlayer* player = player_.Get()) {
    if (!inCover_) {
      const NavMeshAgent* a = agent_.Get();
      // There, or as near as the mesh and the others let it come.
      const bool there = !a || a->remainingDistance() <= kArrived ||
                         (now - stateSince_ > kLongestRunToCover * 0.2f && a->velocity().Length() < kStandingSpeed);
      if (!there && now - stateSince_ < kLongestRunToCover) return Play(runAnim);
      Halt();
      inCover_ = true;
      // Restarts the clock, so the run does not use up the time in cover.
      stateSince_ = now;
    }
    Face(player->transform().position());
  }
  Play(coverAnim);
  if (now - stateSince_ < coverTime) return;
  // Counted from leaving cover; until then further hits do not send the soldier back.
  coverAllowedAt_ = now + coverCooldown;
  Enter(SoldierState::Engage);
}

// The nearest spot around the soldier where something solid stands between its kneeling body and the
// player's eyes.
bool SoldierAI::FindCover(Vec3& spot) const {
  const FPSPlayer* player = player_.Get();
  if (!player) return false;
  const Vec3 eyes = player->transform().position(), at = transform().position();
  constexpr int kDirections = 16;
  // Rings from near to far, each tried every 22.5 degrees. With a `coverSearch` of 12 m the first
  // ring is 3 m out, and the first hidden spot found wins.
  for (float share : {0.25f, 0.45f, 0.65f, 0.85f, 1.0f}) {
    const float radius = coverSearch * share;
    for (int i = 0; i < kDirections; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / kDirections;
      const Vec3 candidate = at + Vec3{std::cos(a), 0, std::sin(a)} * radius;
      // Here a blocked line is the wanted result. `spot` is written only on success.
      if (!NPCAttack::ClearLine(eyes, candidate + Vec3{0, kCoverHeight, 0})) {
        spot = candidate;
        return true;
      }
    }
  }
  return false;
}

void SoldierAI::Face(Vec3 point) {
  const Vec3 towards = Flat(point - transform().position());
  // A point straight above or below gives no direction to normalize.
  if (towards.SqrLength() < 1e-4f) return;
  Transform& t = transform();
  // Turns by at most `turnSpeed` times the step: 120 degrees a second over 0.02 s is 2.4 degrees.
  t.SetRotation(RotateTowards(t.rotation(), Quat::LookRotation(towards.Normalized()), turnSpeed * Time::Delta()));
}

void SoldierAI::Walk(Vec3 to, float speed) {
  NavMeshAgent* a = agent_.Get();
  if (!a) return;
  a->speed = speed;
  // Undoes the stop left by Halt, without which the agent could hold still despite its new
  // destination.
  a->Resume();
  a->SetDestination(to);
}

void SoldierAI::Halt() {
  if (NavMeshAgent* a = agent_.Get(); a && !a->isStopped()) a->Stop();
}

void SoldierAI::Play(const std::string& clip) {
  // The states ask for their clip every step; without this test each call would start the fade
  // anew.
  if (clip == clip_) return;
  clip_ = clip;
  if (Animation* a = anim_.Get()) a->CrossFade(clip, 0.2f);
}

// The state, the timers and the handles are not among the registered fields.
MM_REGISTER(SoldierAI) {
  type.Field("sightRange", &SoldierAI::sightRange, {0, 10000, "m"});
  type.Field("fieldOfView", &SoldierAI::fieldOfView, {0, 360, "degrees, the whole cone"});
  type.Field("hearingRange", &SoldierAI::hearingRange, {0, 10000, "m"});
  type.Field("reactionTime", &SoldierAI::reactionTime, {0, 60, "s"});
  type.Field("engageRange", &SoldierAI::engageRange, {0, 10000, "m"});
  type.Field("burstLength", &SoldierAI::burstLength, {0, 1000, "shots"});
  type.Field("shotInterval", &SoldierAI::shotInterval, {0, 60, "s"});
  type.Field("burstPause", &SoldierAI::burstPause, {0, 60, "s"});
  type.Field("turnSpeed", &SoldierAI::turnSpeed, {0, 100000, "degrees a second"});
  type.Field("patrolRadius", &SoldierAI::patrolRadius, {0, 10000, "m"});
  type.Field("patrolPause", &SoldierAI::patrolPause, {0, 600, "s"});
  type.Field("walkSpeed", &SoldierAI::walkSpeed, {0, 50, "m/s"});
  type.Field("runSpeed", &SoldierAI::runSpeed, {0, 50, "m/s"});
  type.Field("coverSearch", &SoldierAI::coverSearch, {0, 1000, "m"});
  type.Field("coverTime", &SoldierAI::coverTime, {0, 600, "s"});
  type.Field("coverCooldown", &SoldierAI::coverCooldown, {0, 600, "s"});
  type.Field("idleAnim", &SoldierAI::idleAnim);
  type.Field("walkAnim", &SoldierAI::walkAnim);
  type.Field("runAnim", &SoldierAI::runAnim);
  type.Field("aimAnim", &SoldierAI::aimAnim);
  type.Field("coverAnim", &SoldierAI::coverAnim);
}

}  // namespace mm
