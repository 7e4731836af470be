/*
 * Places and tilts the view after the player has moved. Kick only stores turning speeds and starts
 * a clip; OnLateFrame drops those speeds once no clip plays, follows the player, picks the return
 * speed and strafe roll, and then has Tilt apply them all. That order matters, since Tilt reads
 * what the earlier steps have just set. LandingDip comes last and passes its result to the
 * Ironsights.
 */
#include "game/body/camera_kick.h"

#include "game/body/fps_player.h"
#include "game/body/fps_rigid_body_walker.h"
#include "game/body/ironsights.h"
#include "platform/anim/animation.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"

namespace mm {
namespace {

constexpr float kDetachedSmoothTime = 0.025f;
constexpr float kSettleSeconds = 1;
constexpr float kSettleReturnSpeed = 32;
constexpr float kReturnSpeed = 4;
constexpr float kKickRate = 75;
constexpr float kLeanRoll = 3;
constexpr float kLandingFall = 1.25f;

}  // namespace

void CameraKick::OnStart() {
  if (Object* player = playerObj.Get()) {
    FPSWalkerComponent = player->GetHandle<FPSRigidBodyWalker>();
    IronsightsComponent = player->GetHandle<Ironsights>();
    FPSPlayerComponent = player->GetHandle<FPSPlayer>();
    // The follow starts where the player stands: a level opens frozen, and its first view must be the
    // player's, not a flight from wherever the camera was left.
    tempLerpPos = targetPos = player->transform().position();
  }
  AnimationComponent = object().GetHandle<Animation>();
  if (Camera* camera = Camera::main()) mainCamera_ = camera->object().Self();
  // A time step of zero skips the smoothing, so the camera is put at the start position at once.
  Follow(playerObj ? playerObj->transform() : transform(), 0);
}

void CameraKick::Kick(Vec3 pitchYawRoll) {
  CameraPitchAmt = pitchYawRoll.x;
  CameraYawAmt = pitchYawRoll.y;
  CameraRollAmt = pitchYawRoll.z;
  if (Animation* animation = AnimationComponent.Get()) {
    // Rewound first, so that a shot fired during the previous kick gets the clip's full length
    // again.
    animation->Rewind(kickClip);
    animation->Play(kickClip);
  }
}

// Tells whether the player hangs where it normally does: at the top of the scene when
// removePrefabRoot is set, otherwise directly under the walker's mainObj. Without a player or its
// FPSPlayer the answer is true; with a prefab root expected but not found it is false.
bool CameraKick::InNormalParenting() const {
  const Object* player = playerObj.Get();
  const FPSPlayer* fps = FPSPlayerComponent.Get();
  if (!player || !fps) return true;
  const Transform* parent = player->transform().parent();
  if (fps->removePrefabRoot) return parent == nullptr;
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.Get();
  const Object* root = walker ? walker->mainObj.Get() : nullptr;
  return root && parent == &root->transform();
}

void CameraKick::OnLateFrame() {
  const float dt = Time::Delta();
  if (Time::Scale() <= 0 || dt <= 0) return;
  const Animation* animation = AnimationComponent.Get();
  // This ends a kick. Without an Animation the speeds are cleared before Tilt sees them, so a kick
  // has no effect.
  if (!animation || !animation->IsPlaying()) CameraYawAmt = CameraPitchAmt = CameraRollAmt = 0;
  Object* player = playerObj.Get();
  if (!player) return;
  // lerpSpeedAmt is a smoothing time in seconds, so a smaller value follows more tightly. It
  // changes by at most dt per frame: from 0 it takes 0.075 seconds to reach the default
  // camSmoothSpeed, which avoids a jump when the parenting changes.
  lerpSpeedAmt = MoveTowards(lerpSpeedAmt, InNormalParenting() ? camSmoothSpeed : kDetachedSmoothTime, dt);
  Follow(player->transform(), dt);
  returnSpeed = Time::SinceSceneLoad() < kSettleSeconds ? kSettleReturnSpeed : kReturnSpeed;
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.Get();
  if (const Ironsights* sights = IronsightsComponent.Get())
    strafeRollAmt = walker && walker->sprintActive ? sights->sprintStrafeRoll : sights->walkStrafeRoll;
  Tilt(walker, dt);
  LandingDip(walker, dt);
}

void CameraKick::Follow(Transform& player, float dt) {
  targetPos = player.position() + player.right() * (FPSWalkerComponent ? FPSWalkerComponent->leanPos : 0);
  if (dt > 0) tempLerpPos = SmoothDamp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt, dt);
  const Vec3 at = tempLerpPos + player.right() * dampOriginX + Vec3{0, dampOriginY, 0};
  Transform& camera = mainCamera_ ? mainCamera_->transform() : transform();
  // The parent goes first because moving it carries the camera along; setting the camera's world
  // position afterwards cancels that shift.
  if (Transform* parent = camera.parent()) parent->SetPosition(at);
  camera.SetPosition(at);
}

void CameraKick::Tilt(const FPSRigidBodyWalker* walker, float dt) {
  Transform& own = transform();
  own.SetLocalRotation(Slerp(own.localRotation(), Quat::Identity(), dt * returnSpeed));
  Transform& camera = mainCamera_ ? mainCamera_->transform() : own;
  const float lean = walker ? walker->leanAmt : 0;
  const float strafe = walker ? walker->inputX : 0;
  const Vec3 e = camera.localEulerAngles();
  // Kick amounts are speeds: a pitch of 2 turns the view by 2 * 0.02 * 75 = 3 degrees in a frame
  // of 0.02 seconds. Lean and strafe roll are scaled by returnSpeed, as the return to rest is, so
  // a faster return does not flatten them.
  camera.SetLocalEulerAngles({e.x - bobAngles.x + CameraPitchAmt * dt * kKickRate,
                              e.y + bobAngles.y + CameraYawAmt * dt * kKickRate,
                              e.z - bobAngles.z + CameraRollAmt * dt * kKickRate - kLeanRoll * lean * dt * returnSpeed -
                                  strafe * strafeRollAmt * dt * returnSpeed});
}

void CameraKick::LandingDip(const FPSRigidBodyWalker* walker, float dt) {
  const float now = Time::Now();
  landElapsedTime = now - landStartTime;
  const bool standing = !walker || (walker->fallingDistance < kLandingFall && !walker->jumping);
  if (standing) {
    // Only the first standing frame after a fall or jump starts the clock. landElapsedTime was
    // worked out before this, so the dip itself begins on the next frame.
    if (!landState) {
      landStartTime = now;
      landState = true;
    }
  } else if (landState && landElapsedTime >= landTime) {
    // Waits for the running dip to finish, so a hop within landTime of a landing does not start
    // another.
    landState = false;
  }
  // Down for the first half and back up for the second. With landTime 0.35 and landAmt 20,
  // landValue sinks to about -3.5 and returns, so gunDown reaches about -0.036, or half that when
  // zoomed. The reset to 0 removes what uneven frame times leave over.
  if (landElapsedTime < landTime)
    landValue += (landElapsedTime > landTime * 0.5f ? 1.0f : -1.0f) * landAmt * dt;
  else
    landValue = 0;
  const FPSPlayer* fps = FPSPlayerComponent.Get();
  gunDown = landValue / (fps && fps->zoomed ? 192.0f : 96.0f);
  if (Ironsights* sights = IronsightsComponent.Get()) sights->jumpAmt = gunDown;
}

MM_REGISTER(CameraKick) {
  type.Field("gun", &CameraKick::gun);
  // playerObj is inherited, so its member pointer belongs to the base class until the cast makes
  // it one of CameraKick.
  type.Field("playerObj", static_cast<Handle<Object> CameraKick::*>(&CameraKick::playerObj));
  type.Field("weaponObj", &CameraKick::weaponObj);
  type.Field("FPSWalkerComponent", &CameraKick::FPSWalkerComponent);
  type.Field("IronsightsComponent", &CameraKick::IronsightsComponent);
  type.Field("FPSPlayerComponent", &CameraKick::FPSPlayerComponent);
  type.Field("AnimationComponent", &CameraKick::AnimationComponent);
  type.Field("CameraYawAmt", &CameraKick::CameraYawAmt);
  type.Field("CameraPitchAmt", &CameraKick::CameraPitchAmt);
  type.Field("CameraRollAmt", &CameraKick::CameraRollAmt);
  type.Field("bobAngles", &CameraKick::bobAngles);
  type.Field("returnSpeed", &CameraKick::returnSpeed);
  type.Field("landState", &CameraKick::landState);
  type.Field("landStartTime", &CameraKick::landStartTime);
  type.Field("landElapsedTime", &CameraKick::landElapsedTime);
  type.Field("landTime", &CameraKick::landTime);
  type.Field("landAmt", &CameraKick::landAmt);
  type.Field("landValue", &CameraKick::landValue);
  type.Field("gunDown", &CameraKick::gunDown);
  type.Field("dampOriginX", &CameraKick::dampOriginX);
  type.Field("dampOriginY", &CameraKick::dampOriginY);
  type.Field("tempLerpPos", &CameraKick::tempLerpPos);
  type.Field("dampVel", &CameraKick::dampVel);
  type.Field("camSmoothSpeed", &CameraKick::camSmoothSpeed);
  type.Field("lerpSpeedAmt", &CameraKick::lerpSpeedAmt);
  type.Field("leanState", &CameraKick::leanState);
  type.Field("targetPos", &CameraKick::targetPos);
  type.Field("strafeRollAmt", &CameraKick::strafeRollAmt);
  type.Field("kickClip", &CameraKick::kickClip);
}

}  // namespace mm
