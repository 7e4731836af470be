// OpenAL Soft with its null driver: a real mixer that outputs nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio.h"
#include "tests/platform/audio/device_playback.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

// The driver list is read once per process, before the first device opens.
[[maybe_unused]] const int kDriver = setenv("ALSOFT_DRIVERS", "null", 1);

using OpenALNullTest = testing::EngineTest;

TEST_F(OpenALNullTest, TheDeviceOpensAndPlaysAClipToItsEnd) {
  ASSERT_TRUE(Audio::UseDevice());
  EXPECT_STREQ(Audio::Backend().Name(), "OpenAL");
  EXPECT_TRUE(testing::PlayToTheEnd({}, "bite"));
}

TEST_F(OpenALNullTest, PausedVoicesHoldTheirPlace) {
  ASSERT_TRUE(Audio::UseDevice());
  auto* s = engine().CreateObject("Speaker").AddComponent<AudioSource>();
  s->clip = AudioClips::Load("cry_lion");
  s->Play();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  s->Pause();
  float at = s->time();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), at);
  EXPECT_GT(at, 0.0f);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(OpenALNullTest, AFreshProcessStateIsSilentAgain) {
  ASSERT_TRUE(Audio::UseDevice());
  ResetProcessState();
  EXPECT_STREQ(Audio::Backend().Name(), "silent");
}

}  // namespace
}  // namespace mm
