#pragma once
// Seeded random numbers, the same sequence for the same seed on every build.
#include <cstdint>
#include "platform/core/math.h"

namespace mm {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  // The seed last given, so that a generator of its own can follow the run's seed.
  uint64_t seed() const { return seed_; }
  uint32_t NextU32();
  // Whole number in min..max-1; min when max <= min.
  int Range(int min, int max);
  // Number in min..max, both ends included.
  float Range(float min, float max);
  // 0..1 inclusive.
  float Value();
  Vec3 InsideUnitSphere();
  Vec2 InsideUnitCircle();

  // The process-wide generator the game draws from; seeded by --seed.
  static Random& Global();
  // What only changes the look (particles, flashes, flicker) draws from a stream of its own, so how much of it
  // a device shows, or how many particles an effect spawns, never shifts what happens in play.
  static Random& Looks();
  // Seeds both streams from the run's seed.
  static void SeedRun(uint64_t seed);

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
  uint64_t seed_ = 0;
};

}  // namespace mm
