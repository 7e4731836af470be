/*
 * Adds to the shared kill count and raises GameCompleted when it equals totalEnemies.
 */
#include "game/state/targets.h"

#include "game/state/constants.h"
#include "game/state/event_manager.h"

namespace mm {

void CountTarget() {
  Constants::killCounter += 1;
  if (Constants::killCounter == Constants::totalEnemies) EventManager::GameCompleted.Raise();
}

}  // namespace mm
