/*
 * Turns the player's input into one velocity for the rigid body in each physics step. The step
 * reads the input, probes for ground, moves the horizontal speed towards the wish, and takes the
 * vertical speed from hovering, falling or a jump. The order matters: grounded must be known
 * before acceleration and hovering use it, and a jump clears it before gravity, walked distance
 * and fall tracking look at it. The times of the last jump press, ground contact and take-off
 * carry over between steps and decide when a jump may start.
 */
#include "game/body/fps_rigid_body_walker.h"

#include <cmath>
#include <initializer_list>

#include "game/body/fps_player.h"
#include "game/body/input_control.h"
#include "game/state/execution_order.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace mm {
namespace {

// Right after a jump the ground is still under the feet; it must not catch the player again at once.
constexpr float kLiftOffTime = 0.1f;
// The ground probes spread this share of the capsule's radius around its centre.
constexpr float kProbeSpread = 0.6f;
// Walls are felt this far beyond the capsule, so the player slides along them instead of rubbing.
constexpr float kWallReach = 0.1f;
// Degrees of slack on the slope limit: with a limit of 45, a slope of 45.5 still counts as ground.
constexpr float kSlopeTolerance = 0.5f;

}  // namespace

void FPSRigidBodyWalker::OnStart() {
  body_ = object().GetHandle<Rigidbody>();
  input_ = object().GetHandle<InputControl>();
  player_ = object().GetHandle<FPSPlayer>();
  if (const auto* capsule = object().GetComponent<CapsuleCollider>()) radius_ = capsule->radius;
  StandOnGround();
  // Taken after StandOnGround may have moved the player, so the first fall is measured from where
  // the feet really start.
  highest_ = transform().position().y - eyeHeight;
}

void FPSRigidBodyWalker::StandOnGround() {
  Transform& t = transform();
  RaycastHit hit;
  // The ray starts at the eyes, so by default it reaches 1.65 + 0.3 = 1.95 m down. With no ground
  // that near, or only a steep one, the player stays where it was placed.
  if (!Physics::Raycast(t.position(), Vec3::Down(), hit, eyeHeight + groundSnap)) return;
  if (Angle(hit.normal, Vec3::Up()) > slopeLimit + kSlopeTolerance) return;
  t.SetPosition({t.position().x, hit.point.y + eyeHeight, t.position().z});
}

void FPSRigidBodyWalker::OnPhysicsStep() {
  Rigidbody* body = body_.Get();
  if (!body) return;
  ReadInput();
  const float dt = Time::Delta();
  const float now = Time::Now();
  const Vec3 feet = transform().position() - Vec3{0, eyeHeight, 0};
  const Vec3 v = body->velocity();
  // While lifting off, the ground is not even probed. Otherwise Hover would replace the upward
  // speed and TrackFall would end the jump in its first steps.
  const bool liftingOff = jumping && (now - jumpedAt_ < kLiftOffTime || v.y > 0);
  const Ground ground = liftingOff ? Ground{} : Probe(feet);
  grounded = ground.found;
  if (grounded) groundedAt_ = now;

  Vec3 horizontal{v.x, 0, v.z};
  // In a step of 0.02 s the speed changes by at most 40 * 0.02 = 0.8 m/s on the ground and 0.24
  // m/s in the air, with the default settings.
  horizontal = MoveTowards(horizontal, Wish(feet), acceleration * (grounded ? 1 : airControl) * dt);
  float vy = grounded ? Hover(feet, ground, horizontal) : v.y;
  if (TakeJump(grounded || now - groundedAt_ <= jumpGrace)) {
    // The take-off speed that gravity uses up at exactly jumpHeight: for 9.81 m/s² and 1 m, about
    // 4.43 m/s.
    vy = std::sqrt(2 * std::fabs(Physics::Gravity().y) * jumpHeight);
    jumping = true;
    jumpedAt_ = now;
    // The rest of the step must treat the player as airborne; left true, TrackFall would clear
    // jumping again.
    grounded = false;
  }
  velocity = horizontal + Vec3{0, vy, 0};
  // Gravity pulls for the whole step that follows; on the ground the ground holds the player against it.
  const float held = grounded && body->useGravity ? -Physics::Gravity().y * dt : 0;
  // Only the body gets the share that offsets gravity; the velocity field keeps the speed the
  // player is meant to have.
  body->SetVelocity(velocity + Vec3{0, held, 0});
  if (grounded) walkedDistance += horizontal.Length() * dt;
  TrackFall(feet.y);
  FaceView();
}

// Half a stride, 0.75 m of the default 1.5, gives pi; a stride length of 0 gives a phase of 0.
float FPSRigidBodyWalker::StridePhase() const { return strideLength > 0 ? walkedDistance / strideLength * 2 * kPi : 0; }

float FPSRigidBodyWalker::StrideWeight() const {
  if (!grounded || walkSpeed <= 0) return 0;
  return Vec3{velocity.x, 0, velocity.z}.Length() / walkSpeed;
}

void FPSRigidBodyWalker::ReadInput() {
  const InputControl* input = input_.Get();
  const FPSPlayer* player = player_.Get();
  const bool alive = !player || !player->IsDead();
  const bool steering = input && alive;
  // InputControl adds buttons and stick together, so the sum can reach 2 and is cut back here.
  inputX = steering ? Clamp(input->moveX, -1.0f, 1.0f) : 0;
  inputY = steering ? Clamp(input->moveY, -1.0f, 1.0f) : 0;
  canRun = alive && !(player && player->zoomed) && !proneMove;
  sprintActive = steering && input->sprintHold && inputY > 0 && canRun;
  const bool jumpHeld = steering && input->jumpPress;
  // Only a fresh press is noted, with its time, so a held button asks for one jump. TakeJump
  // decides later whether the request still counts.
  if (jumpHeld && !jumpWasHeld_) jumpAskedAt_ = Time::Now();
  jumpWasHeld_ = jumpHeld;
}

// Casts five rays down, from the centre and four sides, and keeps the highest surface that is
// neither too high nor too steep. A foot over the edge of a step is thus enough to lift the player
// onto it.
FPSRigidBodyWalker::Ground FPSRigidBodyWalker::Probe(Vec3 feet) const {
  const float top = stepHeight + radius_;
  const float spread = radius_ * kProbeSpread;
  Ground best;
  for (Vec3 offset :
       {Vec3{0, 0, 0}, Vec3{spread, 0, 0}, Vec3{-spread, 0, 0}, Vec3{0, 0, spread}, Vec3{0, 0, -spread}}) {
    RaycastHit hit;
    if (!Physics::Raycast(feet + offset + Vec3{0, top, 0}, Vec3::Down(), hit, top + groundSnap)) continue;
    // The rays start above step height, so they also meet ledges that are too tall. With the
    // default 0.35, a ledge 0.5 m above the feet is not ground.
    const bool climbable = hit.point.y <= feet.y + stepHeight + 0.01f;
    const bool walkable = Angle(hit.normal, Vec3::Up()) <= slopeLimit + kSlopeTolerance;
    if (!climbable || !walkable || (best.found && hit.point.y <= best.height)) continue;
    best = {true, hit.point.y, hit.normal};
  }
  return best;
}

Vec3 FPSRigidBodyWalker::Wish(Vec3 feet) const {
  const Object* camera = cameraObj.Get();
  // Only the yaw counts, so looking up or down does not slow the walk.
  const float yaw = (camera ? camera->transform() : transform()).eulerAngles().y;
  Vec3 move = Quat::Euler(0, yaw, 0) * Vec3{inputX, 0, inputY};
  // Forward and right together have length 1.41 and are cut to 1, while a half-tilted stick keeps
  // its half speed.
  if (move.SqrLength() > 1) move = move.Normalized();
  move *= sprintActive ? runSpeed : walkSpeed;
  if (move.SqrLength() < kEpsilon) return {};
  // A surface whose normal points up at least this much (0.707 at 45 degrees) is a slope to walk
  // on, not a wall.
  const float minWallUp = std::cos(slopeLimit * kDeg2Rad);
  // By default the rays run 0.7 m and 1.3 m above the feet, the lower one clear of steps the
  // player can climb.
  for (float height : {stepHeight + radius_, eyeHeight - radius_}) {
    RaycastHit hit;
    if (!Physics::Raycast(feet + Vec3{0, height, 0}, move, hit, radius_ + kWallReach) || hit.normal.y >= minWallUp)
      continue;
    const Vec3 across = Vec3{hit.normal.x, 0, hit.normal.z}.Normalized();
    const float into = Dot(move, across);
    // Takes away only the part that runs into the wall. A move of (3, 0, 3) against a normal of
    // (-1, 0, 0) has into = -3 and becomes (0, 0, 3), a slide along it.
    if (into < 0) move -= across * into;
  }
  return move;
}

float FPSRigidBodyWalker::Hover(Vec3 feet, const Ground& ground, Vec3 horizontal) const {
  const Vec3 n = ground.normal;
  // Follow the slope under the feet, and close what is left of the gap over the rise time.
  const float slope = n.y > 0.01f ? -(n.x * horizontal.x + n.z * horizontal.z) / n.y : 0;
  // Feet 0.06 m too low rise at 1 m/s with the default rise time. Dividing by at least one step's
  // time keeps the correction from overshooting the ground.
  return (ground.height - feet.y) / std::fmax(riseTime, Time::Delta()) + slope;
}

bool FPSRigidBodyWalker::TakeJump(bool onGround) {
  const bool asked = jumpAskedAt_ >= 0 && Time::Now() - jumpAskedAt_ <= jumpGrace;
  // Just after take-off the grace time since the last ground contact is still running, and jumping
  // is what stops a second jump in the air. On landing, TrackFall clears it at the end of the
  // step, so a jump asked for early starts one step later.
  if (!asked || !onGround || jumping) return false;
  jumpAskedAt_ = -1;
  return true;
}

// A fall counts from the highest point in the air, not from the take-off: feet that leave at 0,
// rise to 1 and drop to -2 have fallen 3 m. The step that finds ground sets it back to 0.
void FPSRigidBodyWalker::TrackFall(float feetHeight) {
  if (grounded) {
    jumping = false;
    fallingDistance = 0;
    highest_ = feetHeight;
    return;
  }
  highest_ = std::fmax(highest_, feetHeight);
  fallingDistance = highest_ - feetHeight;
}

void FPSRigidBodyWalker::FaceView() {
  const Object* camera = cameraObj.Get();
  if (!camera) return;
  const float yaw = camera->transform().eulerAngles().y;
  Transform& t = transform();
  // Setting yaw alone also keeps the body upright; differences up to 0.01 degrees are not written.
  if (std::fabs(DeltaAngle(t.eulerAngles().y, yaw)) > 0.01f) t.SetRotation(Quat::Euler(0, yaw, 0));
}

MM_REGISTER(FPSRigidBodyWalker) {
  // Stands on the ground before the camera takes its first view.
  type.Order(order::kPlayer);
  type.Field("mainObj", &FPSRigidBodyWalker::mainObj);
  type.Field("cameraObj", &FPSRigidBodyWalker::cameraObj);
  type.Field("walkSpeed", &FPSRigidBodyWalker::walkSpeed, {0, 50, "m/s"});
  type.Field("runSpeed", &FPSRigidBodyWalker::runSpeed, {0, 50, "m/s"});
  type.Field("jumpHeight", &FPSRigidBodyWalker::jumpHeight, {0, 20, "m"});
  type.Field("acceleration", &FPSRigidBodyWalker::acceleration, {0, 1000, "m/s\u00b2"});
  type.Field("airControl", &FPSRigidBodyWalker::airControl, {0, 1, "of the control on the ground"});
  type.Field("eyeHeight", &FPSRigidBodyWalker::eyeHeight, {0, 5, "m"});
  type.Field("stepHeight", &FPSRigidBodyWalker::stepHeight, {0, 2, "m"});
  type.Field("slopeLimit", &FPSRigidBodyWalker::slopeLimit, {0, 90, "degrees"});
  type.Field("groundSnap", &FPSRigidBodyWalker::groundSnap, {0, 2, "m"});
  type.Field("riseTime", &FPSRigidBodyWalker::riseTime, {0, 5, "s"});
  type.Field("jumpGrace", &FPSRigidBodyWalker::jumpGrace, {0, 5, "s"});
  type.Field("strideLength", &FPSRigidBodyWalker::strideLength, {0, 20, "m"});
  type.Field("inputX", &FPSRigidBodyWalker::inputX);
  type.Field("inputY", &FPSRigidBodyWalker::inputY);
  type.Field("grounded", &FPSRigidBodyWalker::grounded);
  type.Field("jumping", &FPSRigidBodyWalker::jumping);
  type.Field("sprintActive", &FPSRigidBodyWalker::sprintActive);
  type.Field("canRun", &FPSRigidBodyWalker::canRun);
  type.Field("fallingDistance", &FPSRigidBodyWalker::fallingDistance);
  type.Field("leanPos", &FPSRigidBodyWalker::leanPos);
  type.Field("leanAmt", &FPSRigidBodyWalker::leanAmt);
  type.Field("holdingObject", &FPSRigidBodyWalker::holdingObject);
  type.Field("hideWeapon", &FPSRigidBodyWalker::hideWeapon);
  type.Field("proneMove", &FPSRigidBodyWalker::proneMove);
  type.Field("velocity", &FPSRigidBodyWalker::velocity);
  type.Field("walkedDistance", &FPSRigidBodyWalker::walkedDistance);
}

}  // namespace mm
