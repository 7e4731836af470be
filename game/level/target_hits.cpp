// The game's rules for what a shot does to its targets, in their order: a metal target counts every
// hit and stays; a bottle shatters and counts; hitting an animal loses the level, also after it was
// won; a head kills its character at once: on the characters' layer it takes all the hit points left, so
// the kill counts and pays, elsewhere it lays the character down without either.
#include "game/level/bottle_explosion.h"
#include "game/state/level_session.h"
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
    LevelSession::CountTarget();
  } else if (target->CompareTag("Bottle")) {
    if (auto* bottle = target->GetComponent<BottleExplosion>()) bottle->Explosion();
    LevelSession::CountTarget();
  } else if (target->CompareTag("Animal")) {
    LevelSession::AnimalShot();
  } else if (target->CompareTag("Head")) {
    auto* character = target->GetComponentInParent<CharacterDamage>();
    if (character && target->layer() == kCharacterLayer) character->ApplyDamage(character->hitPoints);
    Log::Info("head detected   ");
    if (WeaponEffects* effects = weapon.Effects()) effects->ImpactEffects(*target, hit.point, hit.normal);
    if (character) character->Die();
  }
}

const bool kInstalled = InstallTargetRules(&HitTarget);

}  // namespace
}  // namespace mm
