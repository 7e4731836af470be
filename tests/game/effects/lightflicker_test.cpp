/*
 * Drives flickering lamps frame by frame and compares each intensity with the noise formula worked
 * out again in the test. The fixture loads two lamps, one with its own minimum and one on
 * defaults, and the tests read the Light that the flicker component writes to.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/effects/lightflicker.h"
#include "platform/core/random.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

class LightflickerTest : public testing::EngineTest {
 protected:
  void LoadLamps() {
    LoadScene({{"objects",
                {{{"name", "LampA"},
                  {"components", {{{"type", "Light"}}, {{"type", "Lightflicker"}, {"minFlickerIntensity", 1.0}}}}},
                 {{"name", "LampB"}, {"components", {{{"type", "Light"}}, {{"type", "Lightflicker"}}}}}}}});
  }
  Light& LightOf(const char* name) { return *Find(name)->GetComponent<Light>(); }
};

TEST_F(LightflickerTest, IntensityFollowsTheNoiseWithinItsRangeAndChangesOverTime) {
  Random::SeedRun(7);
  LoadLamps();
  std::set<float> seen;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    float a = LightOf("LampA").intensity;
    EXPECT_GE(a, 1.0f);
    // LampA sets only its minimum, so 2.5 is the component's default maximum.
    EXPECT_LE(a, 2.5f);
    auto* flicker = Find("LampA")->GetComponent<Lightflicker>();
    EXPECT_FLOAT_EQ(a, Lerp(1.0f, 2.5f, PerlinNoise(flicker->randomintensity, Time::Now())));
    seen.insert(a);
  }
  EXPECT_GT(seen.size(), 50u);
  // Different noise offsets keep two lamps from flickering in step.
  EXPECT_NE(Find("LampA")->GetComponent<Lightflicker>()->randomintensity,
            Find("LampB")->GetComponent<Lightflicker>()->randomintensity);
}

TEST_F(LightflickerTest, StandsStillAtTimeScaleZero) {
  LoadLamps();
  Frames(10);
  Time::SetScale(0);
  float before = LightOf("LampB").intensity;
  // Frames still run here, but scaled time stands still, so the noise is sampled at the same
  // point.
  Frames(30);
  EXPECT_FLOAT_EQ(LightOf("LampB").intensity, before);
}

}  // namespace
}  // namespace mm
