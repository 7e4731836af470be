#pragma once
// What both kinds of animal behaviour share: the clips, the flags, the player and the agent they work
// with, the bite clock, and the two ways of moving: chasing the player on the navigation mesh, and
// running straight ahead, turning while a "NoHitMark" obstacle lies in the way.
#include <string>

#include "game/animals/animal_idle.h"
#include "platform/anim/animation.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/type_registry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics.h"

namespace mm {

class Object;

class AnimalBehaviour : public Component {
 public:
  Handle<Animation> anim;
  std::string idleAnim = "idle";
  std::string runAnim = "run";
  std::string attack2Anim = "bite";
  bool AttackAbleAnimal = false;
  bool wasHit = false;
  bool animalDie = false;
  Handle<Object> player;
  Handle<NavMeshAgent> agent;
  // What it does while the rules leave it be; without one it only plays its idle clip.
  Handle<AnimalIdle> idle;
  float attackRate = 3;
  float nextAttack = 0;
  // The agent's speed while chasing; each animal runs at its own.
  float chaseSpeed = 2;
  RaycastHit hit;

  void OnStart() override;

 protected:
  // Hands the step to the idle life while `resting`, takes the animal back from it otherwise; true when
  // the idle life had the step.
  bool Idle(bool resting);
  void Chase();
  void Wander(float speed);
  void Play(const std::string& clip);
  bool IsPlaying(const std::string& clip) const;
  void StopAgent();
  // A bite is due once the game time has passed `nextAttack`, and never for a dead animal.
  bool BiteIsDue() const;
  // Moves the clock on, faces the player and hurts it. The next bite comes no sooner than `interval`
  // after this one: a clock left far behind (the player came back long after the last bite) would
  // otherwise bite on every step until it caught up.
  void Bite(float damage, float interval);
  void WriteGameTime() const;
};

template <class T>
void RegisterAnimalFields(TypeBuilder<T>& type) {
  type.Field("anim", static_cast<Handle<Animation> T::*>(&AnimalBehaviour::anim));
  type.Field("idleAnim", static_cast<std::string T::*>(&AnimalBehaviour::idleAnim));
  type.Field("runAnim", static_cast<std::string T::*>(&AnimalBehaviour::runAnim));
  type.Field("attack2Anim", static_cast<std::string T::*>(&AnimalBehaviour::attack2Anim));
  type.Field("AttackAbleAnimal", static_cast<bool T::*>(&AnimalBehaviour::AttackAbleAnimal));
  type.Field("hitted", static_cast<bool T::*>(&AnimalBehaviour::wasHit));
  type.Field("animalDie", static_cast<bool T::*>(&AnimalBehaviour::animalDie));
  type.Field("player", static_cast<Handle<Object> T::*>(&AnimalBehaviour::player));
  type.Field("agent", static_cast<Handle<NavMeshAgent> T::*>(&AnimalBehaviour::agent));
  type.Field("idle", static_cast<Handle<AnimalIdle> T::*>(&AnimalBehaviour::idle));
  type.Field("attackRate", static_cast<float T::*>(&AnimalBehaviour::attackRate));
  type.Field("nextAttack", static_cast<float T::*>(&AnimalBehaviour::nextAttack));
  type.Field("chaseSpeed", static_cast<float T::*>(&AnimalBehaviour::chaseSpeed), {0, 100, "m/s"});
}

}  // namespace mm
