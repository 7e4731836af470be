// The game's rules for what a shot does to its targets, in their order: a metal target counts every
// hit and stays; a bottle shatters and counts; hitting an animal loses the level, also after it was
// won; a head kills its character at once, which counts nothing and pays nothing.
#include "game/level/bottle_explosion.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/state/targets.h"
#include "game/weapons/character_damage.h"
#include "game/weapons/target_rules.h"
#include "game/weapons/weapon_behavior.h"
#include "game/weapons/weapon_effects.h"
#include "platform/core/log.h"
#include "platform/engine/object.h"

namespace mm {
namespace {

void HitTarget(WeaponBehavior& weapon, const RaycastHit& hit) {
  Object* target = hit.object();
  if (!target) return;
  if (target->CompareTag("Metal")) {
    CountTarget();
  } else if (target->CompareTag("Bottle")) {
    if (auto* bottle = target->GetComponent<BottleExplosion>()) bottle->Explosion();
    CountTarget();
  } else if (target->CompareTag("Animal")) {
    Constants::failureMessage = "you hit the animal";
    EventManager::GameFailed.Raise();
  } else if (target->CompareTag("Head")) {
    Log::Info("head detected   ");
    if (WeaponEffects* effects = weapon.Effects()) effects->ImpactEffects(*target, hit.point, hit.normal);
    if (auto* character = target->GetComponentInParent<CharacterDamage>()) character->Die();
  }
}

const bool kInstalled = InstallTargetRules(&HitTarget);

}  // namespace
}  // namespace mm
