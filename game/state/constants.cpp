/*
 * Ties the process-wide game state to scenes and to process resets. A scene's Constants component
 * copies its own level number into the shared field at start, and the fields listed below go back
 * to their initial values on a reset.
 */
#include "game/state/constants.h"

#include "game/state/execution_order.h"
#include "platform/core/process_state.h"
#include "platform/engine/object.h"

namespace mm {

void Constants::OnStart() { level = levelnumber; }

// Order -200 puts this start ahead of the level setup at -100, which reads the level.
MM_REGISTER_AS(Constants, "_Constants") {
  type.Order(order::kLevelNumber);
  type.Field("levelnumber", &Constants::levelnumber);
}

namespace {
// Remembers a field's initial value (the header's) and restores it on every process reset.
template <class T>
bool RestoreOnReset(T& field) {
  // The field is captured by reference and its value by copy, at registration.
  return ProcessState::OnReset([&field, initial = field] { field = initial; });
}

// A new mutable field must be added here to be restored; && goes on only while OnReset returns
// true.
const bool kRegistered = RestoreOnReset(Constants::timeUp) && RestoreOnReset(Constants::GameCompleted) &&
                         RestoreOnReset(Constants::GameFailed) && RestoreOnReset(Constants::level) &&
                         RestoreOnReset(Constants::numberofBullets) && RestoreOnReset(Constants::killCounter) &&
                         RestoreOnReset(Constants::totalEnemies) && RestoreOnReset(Constants::ModeSelected) &&
                         RestoreOnReset(Constants::time) && RestoreOnReset(Constants::failureMessage) &&
                         RestoreOnReset(Constants::constSelectedGunType) &&
                         RestoreOnReset(Constants::regenerateEnemy) &&
                         RestoreOnReset(Constants::constSelectedGunNumber);
}  // namespace

}  // namespace mm
