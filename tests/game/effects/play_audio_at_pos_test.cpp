/*
 * Checks that a sound is played on a temporary object at a given point, and that the object goes
 * when the clip's time is up. Clips are made in memory, so no sound asset is needed.
 */
#include "game/effects/play_audio_at_pos.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

class PlayAudioAtPosTest : public testing::EngineTest {
 protected:
  static AudioClipRef Clip(float seconds) {
    PcmSound pcm;
    // The sample count sets the clip's length, seconds times the sample rate; the content is
    // silence.
    pcm.samples.assign(static_cast<size_t>(seconds * static_cast<float>(pcm.sampleRate)), 0);
    return std::make_shared<AudioClip>("tone", std::move(pcm));
  }
  int TempAudioCount() {
    int n = 0;
    engine().VisitActive([&](Object& o) {
      n += o.name() == "TempAudio";
      return true;
    });
    return n;
  }
};

TEST_F(PlayAudioAtPosTest, ASoundPlaysAtItsPointOnAnObjectThatLastsAsLongAsTheClip) {
  auto& player = *engine().CreateObject("Sounds").AddComponent<PlayAudioAtPos>();
  AudioSource* source = player.PlayClipAt(Clip(1.5f), {3, 1, -2}, 0.75f, 1, 1.2f);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->object().name(), "TempAudio");
  EXPECT_EQ(source->transform().position(), Vec3(3, 1, -2));
  EXPECT_FLOAT_EQ(source->volume, 0.75f);
  EXPECT_FLOAT_EQ(source->spatialBlend, 1);
  EXPECT_FLOAT_EQ(source->pitch, 1.2f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(TempAudioCount(), 1);
  // The clip lasts 1.5 s, so the object is there at 1.45 s and gone at 1.55 s. The pitch of 1.2
  // doesn't shorten its life, or it would have gone after 1.25 s.
  Seconds(1.45f);
  EXPECT_EQ(TempAudioCount(), 1);
  Seconds(0.1f);
  EXPECT_EQ(TempAudioCount(), 0);
}

TEST_F(PlayAudioAtPosTest, TheLastPlayerCreatedIsTheOneCallersReach) {
  // Relies on no player being left over from an earlier test.
  EXPECT_FALSE(PlayAudioAtPos::instance);
  engine().CreateObject("First").AddComponent<PlayAudioAtPos>();
  auto* second = engine().CreateObject("Second").AddComponent<PlayAudioAtPos>();
  EXPECT_EQ(PlayAudioAtPos::instance.Get(), second);
}

}  // namespace
}  // namespace mm
