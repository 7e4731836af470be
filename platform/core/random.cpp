/*
 * Draws repeatable random numbers from a 64-bit state that NextU32 steps; the other draws are
 * built on it. Two process-wide generators live in function statics and are seeded together by
 * SeedRun, which is also registered as a reset step.
 */
#include "platform/core/random.h"

#include "platform/core/process_state.h"

namespace mm {

// PCG32 (XSH RR): small, fast and identical everywhere.
void Random::Seed(uint64_t seed) {
  seed_ = seed;
  state_ = 0;
  // The increment must be odd for the state to run through its full period.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t Random::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask keeps the left shift legal when rot is 0, where 32 - 0 would be undefined.
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Taken in 64 bits because max - min can exceed an int.
  auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextU32() % span));
}

float Random::Value() { return static_cast<float>(NextU32() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.SqrLength() <= 1.0f) return v;
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    Vec2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.x * v.x + v.y * v.y <= 1.0f) return v;
  }
}

namespace {
Random& GlobalInstance() {
  static Random r;
  return r;
}
Random& LooksInstance() {
  static Random r;
  return r;
}
const bool kRegistered = ProcessState::OnReset([] { Random::SeedRun(1); });
}  // namespace

Random& Random::Global() { return GlobalInstance(); }

Random& Random::Looks() { return LooksInstance(); }

void Random::SeedRun(uint64_t seed) {
  GlobalInstance().Seed(seed);
  LooksInstance().Seed(seed ^ 0x9E3779B97F4A7C15ULL);
}

}  // namespace mm
