#pragma once
// The player's movement: a capsule rigid body kept from turning that floats a step's height above the
// ground on a spring, so it walks up steps and slopes a player would climb and slides off steeper ones.
// It walks and runs where the view faces, jumps once per press from the ground, steers a little in the
// air and keeps track of its falls. Input comes from the player's InputControl.
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Object;
class Rigidbody;
class InputControl;
class FPSPlayer;

class FPSRigidBodyWalker : public Component {
 public:
  // Settings (metres, seconds, degrees).
  Handle<Object> mainObj;    // the rig's root object
  Handle<Object> cameraObj;  // its yaw is the walking direction
  float walkSpeed = 4;
  float runSpeed = 7;
  float jumpHeight = 1;
  // How quickly the speed follows the input on the ground, in metres per second per second.
  float acceleration = 40;
  // The share of that acceleration left in the air.
  float airControl = 0.3f;
  // The player's origin is its eyes, this high above its feet.
  float eyeHeight = 1.65f;
  float stepHeight = 0.35f;
  float slopeLimit = 45;
  // How far below the feet the ground still holds the player, so walking down steps does not fall.
  float groundSnap = 0.3f;
  // Time to close the gap to the ground, so a step up is a quick rise and not a jolt.
  float riseTime = 0.06f;
  // A jump pressed this long before landing, or this long after walking off an edge, still jumps.
  float jumpGrace = 0.12f;
  // One stride, two footsteps; the view bob keeps to it.
  float strideLength = 1.5f;

  // State.
  float inputX = 0;
  float inputY = 0;
  bool grounded = false;
  bool jumping = false;
  bool sprintActive = false;
  bool canRun = true;
  float fallingDistance = 0;
  float leanPos = 0;
  float leanAmt = 0;
  bool holdingObject = false;
  bool hideWeapon = false;
  bool proneMove = false;
  Vec3 velocity;
  // Metres walked on the ground; the view bob keeps its stride by it.
  float walkedDistance = 0;

  // Where in its stride the player is, in radians, and how much it is walking: 0 standing or in the
  // air, 1 at walking speed, more when running.
  float StridePhase() const;
  float StrideWeight() const;

  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  struct Ground {
    bool found = false;
    float height = 0;
    Vec3 normal = Vec3::Up();
  };
  // A start marker at or above the ground: the player stands on the ground beneath it.
  void StandOnGround();
  void ReadInput();
  Ground Probe(Vec3 feet) const;
  Vec3 Wish(Vec3 feet) const;
  float Hover(Vec3 feet, const Ground& ground, Vec3 horizontal) const;
  bool TakeJump(bool onGround);
  void TrackFall(float feetHeight);
  void FaceView();

  Handle<Rigidbody> body_;
  Handle<InputControl> input_;
  Handle<FPSPlayer> player_;
  bool jumpWasHeld_ = false;
  float jumpAskedAt_ = -1;
  float groundedAt_ = -1;
  float jumpedAt_ = -1;
  float highest_ = 0;
  float radius_ = 0.35f;
};

}  // namespace mm
