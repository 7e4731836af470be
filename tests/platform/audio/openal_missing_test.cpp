// No driver at all: the game plays silently and says so once.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

// Initialising this constant runs setenv before main, so the setting is in place before a test
// opens a device. The last argument, 1, replaces a value already in the environment.
[[maybe_unused]] const int kDriver = setenv("ALSOFT_DRIVERS", "none", 1);

using OpenALMissingTest = testing::EngineTest;

TEST_F(OpenALMissingTest, NoDeviceFallsBackToSilentPlaybackWithOneLogLine) {
  LogCapture log;
  EXPECT_FALSE(Audio::UseDevice());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("Sound: no sound device opens, playing silently"));
  EXPECT_STREQ(Audio::Backend().Name(), "silent");

  auto* s = engine().CreateObject("Speaker").AddComponent<AudioSource>();
  s->clip = AudioClips::Load("countdown_beep");
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // The extra 0.05 s covers a clip length that is not a whole number of frames.
  Seconds(s->ClipLength() + 0.05f);
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace mm
