#pragma once
// The player's shots in the level in play: how many were fired and how many struck something that
// counts (a bottle, a steel plate, a creature to bring down). The level setup clears them; the level's
// stars read them.
namespace mm {

struct LevelShots {
  static inline int fired = 0;
  static inline int onTarget = 0;
  static void Clear();
};

}  // namespace mm
