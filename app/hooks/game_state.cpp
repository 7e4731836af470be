// The game state that scripts dump, set and wait for: the process-wide fields the screens hand to each
// other, under their own names. The key-name fields are not state and stay out.
#include "game/state/constants.h"
#include "platform/automation/state_fields.h"

namespace mm::app {

namespace {

template <class T>
bool Field(const char* name, T& variable) {
  return StateFields::Register(name, StateField::Of(variable));
}

using C = Constants;
[[maybe_unused]] const bool kRegistered =
    Field("timeUp", C::timeUp) && Field("GameCompleted", C::GameCompleted) && Field("GameFailed", C::GameFailed) &&
    Field("level", C::level) && Field("numberofBullets", C::numberofBullets) && Field("killCounter", C::killCounter) &&
    Field("totalEnemies", C::totalEnemies) && Field("ModeSelected", C::ModeSelected) && Field("time", C::time) &&
    Field("gameOverMessgae", C::failureMessage) && Field("constSelectedGunType", C::constSelectedGunType) &&
    Field("regenerateEnemy", C::regenerateEnemy) && Field("constSelectedGunNumber", C::constSelectedGunNumber);

}  // namespace

}  // namespace mm::app
