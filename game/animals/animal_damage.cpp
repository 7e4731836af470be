/*
 * Takes hits off an animal's life and runs its death. AnimalDamaged goes on to AnimalDie once the
 * life is used up, and both turn back when dying_ is set. The behaviour on the same object learns
 * of the hurt and the death through the two flags set on it here; an animal without that behaviour
 * still dies and pays.
 */
#include "game/animals/animal_damage.h"

#include <string>

#include "game/animals/animal_ai_collider.h"
#include "game/animals/sound_manager.h"
#include "game/state/constants.h"
#include "game/state/level_session.h"
#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace mm {
namespace {

constexpr float kRemovalDelay = 3;

}  // namespace

void AnimalDamage::OnStart() { anim = object().GetHandle<Animation>(); }

void AnimalDamage::AnimalDamaged(float damageAmount) {
  if (dying_) return;
  animalLife -= damageAmount;
  if (auto* behaviour = object().GetComponent<AnimalAiCollider>()) behaviour->wasHit = true;
  // Life may end below zero: from 100, two hits of 60 leave 40 and then -20, and the second one
  // kills.
  if (animalLife <= 0) AnimalDie();
}

void AnimalDamage::AnimalDie() {
  if (dying_) return;
  // Set before the rewards, because AnimalDie can also be called directly and a second call must
  // not pay again.
  dying_ = true;
  if (auto* behaviour = object().GetComponent<AnimalAiCollider>()) behaviour->animalDie = true;
  if (Animation* a = anim.Get()) a->Play(dieAnim);
  Log::Info(std::to_string(Prefs::GetInt(Constants::totalCoins)));
  LevelSession::Earn(animalKillReward);
  Log::Info(std::to_string(Prefs::GetInt(Constants::totalCoins)));
  if (targetKilling) LevelSession::CountTarget(animalKillReward);
  if (Object* sounds = Find("SoundManager"))
    if (auto* manager = sounds->GetComponent<SoundManager>()) manager->PlayAnimalSound(object().name());
  Destroy(object(), kRemovalDelay);
}

void AnimalDamage::GameCompleted() { LevelSession::Complete(); }

MM_REGISTER(AnimalDamage) {
  type.Field("animalLife", &AnimalDamage::animalLife, {0, 100000, "hit points"});
  type.Field("dieAnim", &AnimalDamage::dieAnim);
  type.Field("animalKillReward", &AnimalDamage::animalKillReward, {0, 100000, "coins"});
  type.Field("targetKilling", &AnimalDamage::targetKilling);
  type.Field("anim", &AnimalDamage::anim);
  type.Op("AnimalDamaged", &AnimalDamage::AnimalDamaged);
  type.Op("AnimalDie", &AnimalDamage::AnimalDie);
  type.Op("GameCompleted", &AnimalDamage::GameCompleted);
}

}  // namespace mm
