#include "game/state/constants.h"

#include "game/state/execution_order.h"
#include "platform/core/process_state.h"
#include "platform/engine/object.h"

namespace mm {

void _Constants::OnStart() { level = levelnumber; }

MM_REGISTER(_Constants) {
  type.Order(order::kLevelNumber);
  type.Field("levelnumber", &_Constants::levelnumber);
}

namespace {
// Remembers a field's initial value (the header's) and restores it on every process reset.
template <class T>
bool RestoreOnReset(T& field) {
  return ProcessState::OnReset([&field, initial = field] { field = initial; });
}

const bool kRegistered = RestoreOnReset(_Constants::timeUp) && RestoreOnReset(_Constants::GameCompleted) &&
                         RestoreOnReset(_Constants::GameFailed) && RestoreOnReset(_Constants::level) &&
                         RestoreOnReset(_Constants::numberofBullets) && RestoreOnReset(_Constants::killCounter) &&
                         RestoreOnReset(_Constants::totalEnemies) && RestoreOnReset(_Constants::ModeSelected) &&
                         RestoreOnReset(_Constants::time) && RestoreOnReset(_Constants::gameOverMessgae) &&
                         RestoreOnReset(_Constants::constSelectedGunType) &&
                         RestoreOnReset(_Constants::regenerateEnemy) &&
                         RestoreOnReset(_Constants::constSelectedGunNumber);
}  // namespace

}  // namespace mm
