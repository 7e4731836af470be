/*
 * Takes a character from damage to death: the hit that empties its hit points reports the kill,
 * then sends "Die", which puts the replacement in its place.
 */
#include "game/weapons/character_damage.h"

#include <algorithm>

#include "game/state/level_session.h"
#include "platform/engine/engine.h"

namespace mm {
void CharacterDamage::ApplyDamage(float damage) {
  if (IsDead()) return;
  hitPoints = std::max(0.0f, hitPoints - damage);
  if (hitPoints > 0) return;
  LevelSession::CharacterKilled();
  object().SendMessage("Die");
}

void CharacterDamage::Die() {
  // Tests dead_ rather than IsDead(), which is already true after a deadly hit and would stop the
  // death here.
  if (dead_) return;
  dead_ = true;
  hitPoints = std::min(hitPoints, 0.0f);
  Transform& t = transform();
  if (deadReplacement) Engine::Get().Instantiate(deadReplacement, t.position(), t.rotation());
  Destroy(object());
}

MM_REGISTER(CharacterDamage) {
  type.Field("hitPoints", &CharacterDamage::hitPoints, {0, 100000, "hit points"});
  type.Field("deadReplacement", &CharacterDamage::deadReplacement);
  type.Op("ApplyDamage", &CharacterDamage::ApplyDamage);
  type.Op("Die", &CharacterDamage::Die);
}

}  // namespace mm
