#include "game/animals/player_detection.h"

#include "game/animals/animal_ai_collider.h"
#include "game/animals/animal_layers.h"
#include "game/state/captions.h"
#include "game/state/event_manager.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace mm {
namespace {

constexpr int kKitCharacters = 13;

// The volumes look out for the player only: the bodies of animals and characters and the other volumes
// pass through them unmet, so a herd does not fill every physics step with contacts.
[[maybe_unused]] const bool kSensesMeetThePlayer = [] {
  for (int layer : {kKitCharacters, kAnimalLayer, kSensesLayer}) Physics::IgnoreLayerCollision(kSensesLayer, layer);
  return true;
}();

}  // namespace

bool PlayerDetection::IsAttackVolume() const { return object().CompareTag("AttackingCollider"); }

AnimalAiCollider* PlayerDetection::Animal() const { return object().GetComponentInParent<AnimalAiCollider>(); }

void PlayerDetection::OnTriggerStay(Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  AnimalAiCollider* animal = Animal();
  if (animal) animal->follow = true;
  if (!once) {
    once = true;
    EventManager::AlertMessageShow.Raise();
    Captions::Say(CaptionCue::AnimalCharging);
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
