#pragma once
// The layers of the animals' colliders.

namespace mm {

// Hit boxes of the animals the level wants brought down: the weapons' hits here reach their life.
inline constexpr int kAnimalLayer = 14;
// Trigger volumes that look out for the player.
inline constexpr int kSensesLayer = 15;

}  // namespace mm
