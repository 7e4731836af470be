/*
 * Holds one rules function shared by all weapons; a later install replaces it, and null removes
 * it.
 */
#include "game/weapons/target_rules.h"

namespace mm {
namespace {
TargetRules installed = nullptr;
}  // namespace

bool InstallTargetRules(TargetRules rules) {
  installed = rules;
  return true;
}

void ApplyTargetRules(WeaponBehavior& weapon, const RaycastHit& hit) {
  if (installed) installed(weapon, hit);
}

}  // namespace mm
