#pragma once
// An enemy soldier's mind. It patrols around where it was placed until it notices the player: by sight
// (within sightRange, inside its field of view, nothing solid between), by gunfire (the player's or a
// comrade's) within hearingRange, or by being shot. It then takes reactionTime to raise its rifle, and
// fights: in range with a clear line it stands and fires in bursts through its NPCAttack; out of range or
// out of sight it closes in on the navigation mesh; hurt, it runs to cover nearby (a spot where something
// solid hides its kneeling body from the player), kneels there a while, and comes up firing. A dead
// soldier does nothing.
#include <string>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Animation;
class CharacterDamage;
class FPSPlayer;
class NavMeshAgent;
class NPCAttack;

enum class SoldierState { Patrol, Alerted, Engage, Advance, Cover };

class SoldierAI : public Component {
 public:
  // ---- noticing
  float sightRange = 45;
  float fieldOfView = 130;  // degrees, the whole cone
  float hearingRange = 60;
  float reactionTime = 0.7f;
  // ---- fighting
  float engageRange = 32;
  int burstLength = 3;
  float shotInterval = 0.25f;
  float burstPause = 2.2f;
  float turnSpeed = 360;  // degrees a second
  // ---- moving
  float patrolRadius = 7;
  float patrolPause = 2.5f;
  float walkSpeed = 1.6f;
  float runSpeed = 4.5f;
  // ---- cover
  float coverSearch = 9;
  float coverTime = 2.2f;
  float coverCooldown = 6;
  // ---- clips
  std::string idleAnim = "idle";
  std::string walkAnim = "walk";
  std::string runAnim = "run";
  std::string aimAnim = "aim";
  std::string coverAnim = "crouch";

  SoldierState state() const { return state_; }
  std::string StateName() const;
  bool noticed() const { return noticed_; }
  // The player can be seen from this soldier's eyes now.
  bool SeesPlayer() const;

  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  bool HearsGunfire() const;
  bool WasHurt();
  void Notice();
  void Patrol();
  void Alerted();
  void Engage();
  void Advance();
  void TakeCover();
  bool FindCover(Vec3& spot) const;
  void Enter(SoldierState next);
  void Face(Vec3 point);
  void Walk(Vec3 to, float speed);
  void Halt();
  void Play(const std::string& clip);
  float DistanceToPlayer() const;
  Vec3 Eyes() const;

  Handle<FPSPlayer> player_;
  Handle<NavMeshAgent> agent_;
  Handle<Animation> anim_;
  Handle<NPCAttack> attack_;
  Handle<CharacterDamage> life_;
  SoldierState state_ = SoldierState::Patrol;
  bool noticed_ = false;
  Vec3 home_;
  float lastHitPoints_ = 0;
  float stateSince_ = 0;
  float nextMove_ = 0;
  float nextShot_ = 0;
  int burstLeft_ = 0;
  float coverAllowedAt_ = 0;
  bool hurt_ = false;
  Vec3 coverSpot_;
  bool inCover_ = false;
  std::string clip_;
};

}  // namespace mm
