// The game state as a script dump ("state"): the process-wide fields the screens hand to each other.
#include "game/state/constants.h"
#include "platform/automation/dumps.h"

namespace mm::app {

namespace {

nlohmann::json DumpGameState() {
  using C = Constants;
  return {{"timeUp", C::timeUp},
          {"GameCompleted", C::GameCompleted},
          {"GameFailed", C::GameFailed},
          {"level", C::level},
          {"numberofBullets", C::numberofBullets},
          {"killCounter", C::killCounter},
          {"totalEnemies", C::totalEnemies},
          {"ModeSelected", C::ModeSelected},
          {"time", C::time},
          {"gameOverMessgae", C::gameOverMessgae},
          {"constSelectedGunType", static_cast<int>(C::constSelectedGunType)},
          {"regenerateEnemy", C::regenerateEnemy},
          {"constSelectedGunNumber", C::constSelectedGunNumber}};
}

[[maybe_unused]] const bool kRegistered = Dumps::Register("state", DumpGameState);

}  // namespace

}  // namespace mm::app
