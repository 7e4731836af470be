/*
 * Supplies the steps an animal behaviour puts together in its physics step: lending the animal to
 * its idle life, chasing, wandering, biting and playing clips. OnStart fills the handles, and the
 * methods that need them look them up at each call, so a missing component or player only leaves
 * that part out. Bite does not look at the clock itself, so its caller asks BiteIsDue first.
 */
#include "game/animals/animal_behaviour.h"

#include <algorithm>
#include <charconv>

#include "game/body/fps_player.h"
#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/nav/nav_mesh_agent.h"

namespace mm {

void AnimalBehaviour::OnStart() {
  anim = object().GetHandle<Animation>();
  agent = object().GetHandle<NavMeshAgent>();
  idle = object().GetHandle<AnimalIdle>();
  if (Object* found = Find("FPS Player")) player = found->Self();
}

bool AnimalBehaviour::Idle(bool resting) {
  AnimalIdle* life = idle.Get();
  if (!life) return false;
  // Holds references to this object's clip names and is built anew for each call, so it must not
  // be kept past it.
  const AnimalIdle::Lent lent{agent.Get(), anim.Get(), idleAnim, runAnim, chaseSpeed, AttackAbleAnimal};
  if (resting)
    life->Rest(lent);
  else
    life->Release(lent);
  return resting;
}

void AnimalBehaviour::Chase() {
  NavMeshAgent* a = agent.Get();
  Object* p = player.Get();
  if (!a || !p) return;
  // The idle life stops this same agent and gives it a walking speed, so both are set again on
  // every call.
  a->Resume();
  a->SetDestination(p->transform().position());
  a->speed = chaseSpeed;
}

void AnimalBehaviour::Wander(float speed) {
  Play(runAnim);
  Transform& t = transform();
  if (Physics::Raycast(t.position() + Vec3::Up(), t.forward(), hit, 1000)) {
    if (const Object* obstacle = hit.object(); obstacle && obstacle->CompareTag("NoHitMark")) {
      Log::Info("no hit mark");
      const Quat q = t.rotation();
      t.Rotate({q.x, q.y + 2, q.z}, Space::Self);
    }
  }
  t.Translate(t.forward() * (Time::Delta() * speed), Space::World);
}

void AnimalBehaviour::Play(const std::string& clip) {
  if (Animation* a = anim.Get()) a->Play(clip);
}

bool AnimalBehaviour::IsPlaying(const std::string& clip) const {
  const Animation* a = anim.Get();
  return a && a->IsPlaying(clip);
}

void AnimalBehaviour::StopAgent() {
  if (NavMeshAgent* a = agent.Get()) a->Stop();
}

bool AnimalBehaviour::BiteIsDue() const { return Time::Now() > nextAttack && !animalDie; }

void AnimalBehaviour::Bite(float damage, float interval) {
  // With attackRate 3 and interval 1, a clock at 6 moves to 9 for a bite at 6.1, but to 51 for one
  // at 50. A missing player still uses up the bite.
  nextAttack = std::max(nextAttack + attackRate, Time::Now() + interval);
  Object* p = player.Get();
  if (!p) return;
  // Turned about the vertical only: an animal does not tip its body up at the player's eyes.
  Vec3 target = p->transform().position();
  target.y = transform().position().y;
  if (Distance(target, transform().position()) > 1e-4f) transform().LookAt(target);
  if (FPSPlayer* fps = p->GetComponent<FPSPlayer>()) fps->ApplyDamage(damage);
}

void AnimalBehaviour::WriteGameTime() const {
  char text[32];
  // to_chars writes no terminating zero, so the length comes from its end pointer.
  auto end = std::to_chars(text, text + sizeof text, Time::Now()).ptr;
  Log::Info(std::string_view(text, static_cast<size_t>(end - text)));
}

}  // namespace mm
