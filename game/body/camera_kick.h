#pragma once
// The main camera's late step: carries the camera to the player with a smoothed follow, lets its tilt
// return to rest, adds the view bob, the weapons' kick, the lean and strafe roll, and works out the
// short dip of the weapon after a landing. The kit's components find the player through its playerObj.
#include <string>

#include "game/body/player_camera.h"
#include "platform/core/math.h"

namespace mm {

class Object;
class Animation;
class FPSRigidBodyWalker;
class Ironsights;
class FPSPlayer;

class CameraKick : public PlayerCamera {
 public:
  Handle<Object> gun;
  Handle<Object> weaponObj;
  Handle<FPSRigidBodyWalker> FPSWalkerComponent;
  Handle<Ironsights> IronsightsComponent;
  Handle<FPSPlayer> FPSPlayerComponent;
  Handle<Animation> AnimationComponent;
  float CameraYawAmt = 0;
  float CameraPitchAmt = 0;
  float CameraRollAmt = 0;
  Vec3 bobAngles;
  float returnSpeed = 4;
  bool landState = false;
  float landStartTime = 0;
  float landElapsedTime = 0;
  float landTime = 0.35f;
  float landAmt = 20;
  float landValue = 0;
  float gunDown = 0;
  float dampOriginX = 0;
  float dampOriginY = 0;
  Vec3 tempLerpPos;
  Vec3 dampVel;
  float camSmoothSpeed = 0.075f;
  float lerpSpeedAmt = 0;
  bool leanState = false;
  Vec3 targetPos;
  float strafeRollAmt = 0;
  // The clip on this object that times a kick; the view turns by the kick's speeds while it plays.
  std::string kickClip = "CameraKick";

  // A weapon's kick: pitch, yaw and roll speeds for as long as the kick clip plays.
  void Kick(Vec3 pitchYawRoll);

  void OnStart() override;
  void OnLateFrame() override;

 private:
  bool InNormalParenting() const;
  void Follow(Transform& player, float dt);
  void Tilt(const FPSRigidBodyWalker* walker, float dt);
  void LandingDip(const FPSRigidBodyWalker* walker, float dt);

  Handle<Object> mainCamera_;
};

}  // namespace mm
