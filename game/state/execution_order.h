#pragma once
// Execution orders of the types whose starts must come before others'; lower starts first, default 0.

namespace mm::order {

// Constants: the scene's level number is in place before the level setup reads it.
constexpr int kLevelNumber = -200;
// GameController: the timer and the weapons read the time and bullets that it writes.
constexpr int kLevelSetup = -100;
// _GameUIManager: starts after the player, whose start sets the time scale to 1, so the level begins
// frozen behind the objective dialogue.
constexpr int kGameScreen = 100;

}  // namespace mm::order
