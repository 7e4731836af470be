/*
 * Exposes the objective, rule and weapon strings to the type registry under the names of their
 * members.
 */
#include "game/level/level_objective.h"

#include "platform/engine/type_registry.h"

namespace mm {

MM_REGISTER(LevelObjective) {
  type.Field("objectiveKey", &LevelObjective::objectiveKey);
  type.Field("ruleKey", &LevelObjective::ruleKey);
  type.Field("weaponName", &LevelObjective::weaponName);
}

}  // namespace mm
