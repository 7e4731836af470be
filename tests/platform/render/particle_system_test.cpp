/*
 * Runs particle systems frame by frame in a test engine and checks their counts, sizes, velocities
 * and play state. Most tests take a system that stays idle, set its fields, call Play and then let
 * time pass with Seconds or Frames before looking again. The seed tests also share the global
 * random state, so they reseed it before each run.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

class ParticleSystemTest : public testing::EngineTest {
 protected:
  ParticleSystem& NewSystem() {
    auto* s = engine().CreateObject("Effect").AddComponent<ParticleSystem>();
    // Keeps the first frame from starting the effect, so a test can set fields first and choose
    // when Play happens.
    s->playOnAwake = false;
    return *s;
  }
};

TEST_F(ParticleSystemTest, ABurstThatRunsOutEndsTheEffect) {
  ParticleSystem& s = NewSystem();
  s.loop = false;
  s.duration = 0.5f;
  s.rateOverTime = 0;
  s.burst = 20;
  s.startLifetime = 1;
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  EXPECT_EQ(s.particleCount(), 20);
  Seconds(0.6f);
  EXPECT_FALSE(s.isEmitting());
  EXPECT_TRUE(s.isPlaying()) << "the particles are still alive";
  // 1.1 s have now passed, beyond the 1 s lifetime of particles born at time 0.
  Seconds(0.5f);
  EXPECT_EQ(s.particleCount(), 0);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(ParticleSystemTest, EmissionFollowsTheRateUpToTheCap) {
  ParticleSystem& s = NewSystem();
  s.rateOverTime = 30;
  s.startLifetime = 10;
  s.Play();
  Seconds(1);
  EXPECT_NEAR(s.particleCount(), 30, 1);
  s.maxParticles = 40;
  Seconds(1);
  // Another second at 30 per second would give about 60, so the cap is what holds it at 40.
  EXPECT_EQ(s.particleCount(), 40);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesLiveOut) {
  ParticleSystem& s = NewSystem();
  s.rateOverTime = 60;
  s.Play();
  Seconds(0.5f);
  s.Stop();
  int alive = s.particleCount();
  EXPECT_GT(alive, 0);
  // An explicit Stop clears isPlaying at once, while a burst that runs out keeps it set until the
  // last particle dies.
  EXPECT_FALSE(s.isPlaying());
  Frames(1);
  EXPECT_LE(s.particleCount(), alive);
  Seconds(1.1f);
  EXPECT_EQ(s.particleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesFlyWithinTheConeAndFallWithGravity) {
  ParticleSystem& s = NewSystem();
  s.transform().SetEulerAngles({-90, 0, 0});  // forward points up
  s.rateOverTime = 0;
  s.burst = 200;
  s.spreadAngle = 10;
  s.startSpeed = 10;
  s.gravityModifier = 1;
  s.startLifetime = 5;
  s.Play();
  // Half a degree of slack on the 10 degree cone: the upward speed must exceed about 9.83.
  for (const Particle& p : s.particles()) ASSERT_GT(p.velocity.y, 10 * std::cos(10.5f * kDeg2Rad));
  Seconds(1);
  for (const Particle& p : s.particles()) ASSERT_LT(p.velocity.y, 10 - 9.0f);
  EXPECT_LT(s.ColorOf(s.particles()[0]).a, 1.0f) << "fading out with age";
}

TEST_F(ParticleSystemTest, AScaledEmissionHasLargerParticlesAsFastAndParticlesGrowOverTheirLife) {
  ParticleSystem& s = NewSystem();
  s.rateOverTime = 0;
  s.burst = 2;
  s.spreadAngle = 0;
  s.startSpeed = 2;
  s.startSize = 0.1f;
  s.startLifetime = 2;
  s.sizeGrowth = 3;
  s.Play();
  // Stop keeps the first two particles, so the second Play adds its burst after them, at indices 2
  // and 3.
  s.Stop();
  s.emitScale = 4;
  s.Play();
  ASSERT_EQ(s.particleCount(), 4);
  EXPECT_FLOAT_EQ(s.SizeOf(s.particles()[0]), 0.1f);
  EXPECT_FLOAT_EQ(s.SizeOf(s.particles()[2]), 0.4f) << "emitted after the scale was set";
  EXPECT_NEAR(s.particles()[2].velocity.Length(), 2, 1e-4f) << "spreading no wider";
  Seconds(1);
  // At age 1 of 2 the growth factor is 1 + (3 - 1) * 0.5 = 2, so 0.1 becomes 0.2 and 0.4 becomes
  // 0.8.
  EXPECT_NEAR(s.SizeOf(s.particles()[0]), 0.2f, 0.01f) << "half way to three times its size";
  EXPECT_NEAR(s.SizeOf(s.particles()[2]), 0.8f, 0.04f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  auto run = [&] {
    Random::SeedRun(7);
    ParticleSystem& s = NewSystem();
    s.burst = 5;
    s.Play();
    Frames(10);
    // Copied out before the object, and the system with it, is destroyed.
    Vec3 p = s.particles()[3].position;
    engine().DestroyNow(s.object());
    return p;
  };
  Vec3 a = run(), b = run();
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.z, b.z);
}

TEST_F(ParticleSystemTest, HowManyParticlesSpawnNeverShiftsThePlayStream) {
  auto nextPlayDraw = [&](int burst) {
    Random::SeedRun(7);
    ParticleSystem& s = NewSystem();
    s.burst = burst;
    s.Play();
    Frames(10);
    engine().DestroyNow(s.object());
    return Random::Global().NextU32();
  };
  // Were particles drawn from the global stream, 2 and 40 of them would leave it at different
  // places.
  EXPECT_EQ(nextPlayDraw(2), nextPlayDraw(40));
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsOnTheFirstFrame) {
  auto* s = engine().CreateObject("Smoke").AddComponent<ParticleSystem>();
  Frames(1);
  EXPECT_TRUE(s->isPlaying());
}

}  // namespace
}  // namespace mm
