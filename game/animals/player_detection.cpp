#include "game/animals/player_detection.h"

#include "game/animals/animal_ai_collider.h"
#include "game/state/event_manager.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace mm {

bool PlayerDetection::IsAttackVolume() const { return object().CompareTag("AttackingCollider"); }

AnimalAiCollider* PlayerDetection::Animal() const { return object().GetComponentInParent<AnimalAiCollider>(); }

void PlayerDetection::OnTriggerStay(Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  AnimalAiCollider* animal = Animal();
  if (animal) animal->follow = true;
  if (!once) {
    once = true;
    EventManager::AlertMessageShow.Raise();
  }
  if (!IsAttackVolume()) return;
  Log::Info("in attack  ");
  if (animal) animal->attack = true;
}

void PlayerDetection::OnTriggerExit(Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  AnimalAiCollider* animal = Animal();
  if (!animal) return;
  animal->follow = false;
  if (IsAttackVolume()) animal->attack = false;
}

MM_REGISTER(PlayerDetection) { type.Field("once", &PlayerDetection::once); }

}  // namespace mm
