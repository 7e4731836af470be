#include "game/weapons/character_damage.h"

#include <algorithm>

#include "game/state/constants.h"
#include "game/state/targets.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace mm {
namespace {

// The coins a killed character pays, both ends included.
constexpr int kRewardMin = 50;
constexpr int kRewardMax = 99;

}  // namespace

void CharacterDamage::ApplyDamage(float damage) {
  if (IsDead()) return;
  hitPoints = std::max(0.0f, hitPoints - damage);
  if (hitPoints > 0) return;
  Constants::regenerateEnemy = true;
  CountTarget();
  Prefs::SetInt(Constants::totalCoins,
                Prefs::GetInt(Constants::totalCoins) + Random::Global().Range(kRewardMin, kRewardMax + 1));
  object().SendMessage("Die");
}

void CharacterDamage::Die() {
  if (dead_) return;
  dead_ = true;
  hitPoints = std::min(hitPoints, 0.0f);
  Transform& t = transform();
  if (deadReplacement) Engine::Get().Instantiate(deadReplacement, t.position(), t.rotation());
  Destroy(object());
}

MM_REGISTER(CharacterDamage) {
  type.Field("hitPoints", &CharacterDamage::hitPoints);
  type.Field("deadReplacement", &CharacterDamage::deadReplacement);
  type.Op("ApplyDamage", &CharacterDamage::ApplyDamage);
  type.Op("Die", &CharacterDamage::Die);
}

}  // namespace mm
