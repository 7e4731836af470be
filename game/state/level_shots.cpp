/*
 * Zeroes the level's two shot counters, and does so on every process reset.
 */
#include "game/state/level_shots.h"

#include "platform/core/process_state.h"

namespace mm {

namespace {
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { LevelShots::Clear(); });
}  // namespace

void LevelShots::Clear() {
  fired = 0;
  onTarget = 0;
}

}  // namespace mm
