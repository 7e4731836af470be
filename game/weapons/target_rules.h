#pragma once
// What a hit does to the game's targets (counting, bottles, forbidden animals, heads). The weapon runs
// these rules on every hit, after its push and damage and before its effects; the level's code
// installs them, and without them a hit only pushes, damages and leaves its effects.
namespace mm {

class WeaponBehavior;
struct RaycastHit;

using TargetRules = void (*)(WeaponBehavior& weapon, const RaycastHit& hit);

// Returns true, so that an installer can run from a static initialiser.
bool InstallTargetRules(TargetRules rules);
void ApplyTargetRules(WeaponBehavior& weapon, const RaycastHit& hit);

}  // namespace mm
