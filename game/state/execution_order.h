#pragma once
// Execution orders of the types whose starts must come before others'; lower starts first, default 0.

namespace mm::order {

// Constants: the scene's level number is in place before the level setup reads it.
constexpr int kLevelNumber = -200;
// GameController: the timer and the weapons read the time and bullets that it writes.
constexpr int kLevelSetup = -100;
// FPSPlayer: its start sets the time scale to 1, so the game screen's start, which freezes the level
// behind the objective dialogue, must come after it.
constexpr int kPlayer = -50;
// InputControl: its frame step writes the input that the kit and the look read in the same frame.
constexpr int kPlayerInput = -40;
// PlayerWeapons: its late step follows the camera, which the camera's own late step has just placed.
constexpr int kWeaponRig = 10;
// _GameUIManager: starts after the player, whose start sets the time scale to 1, so the level begins
// frozen behind the objective dialogue.
constexpr int kGameScreen = 100;

}  // namespace mm::order
