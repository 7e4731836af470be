#include "game/level/level_objective.h"

#include "platform/engine/type_registry.h"

namespace mm {

MM_REGISTER(LevelObjective) {
  type.Field("objective", &LevelObjective::objective);
  type.Field("rule", &LevelObjective::rule);
  type.Field("weaponName", &LevelObjective::weaponName);
}

}  // namespace mm
