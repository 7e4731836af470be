/*
 * Checks the playback clock of an audio source without a sound device: clips of a known length are
 * played for a counted number of frames, and `isPlaying` and `time` are compared with what the
 * frames add up to. A frame is 1/60 s, so a clip of 1.5 s must end on frame 90 and not on 89. The
 * clock runs on real time scaled by pitch, and `isPlaying` covers one-shots as well as the main
 * clip. The last tests go through scene data and the shipped sound files instead of made-up clips.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/engine/assets.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

// At 1000 samples a second the length is easy to read off: 0.5 s gives 500 samples. Every clip
// made here is named "test", which the trace test relies on.
AudioClipRef ClipOf(float seconds) {
  PcmSound pcm;
  pcm.sampleRate = 1000;
  pcm.samples.assign(static_cast<size_t>(seconds * 1000), 100);
  return std::make_shared<const AudioClip>("test", pcm);
}

class AudioSourceTest : public testing::EngineTest {
 protected:
  // The object is created at the root, hence the path "/Speaker" in the trace and log checks.
  AudioSource& NewSource(float clipSeconds) {
    auto* s = engine().CreateObject("Speaker").AddComponent<AudioSource>();
    s->clip = ClipOf(clipSeconds);
    return *s;
  }
};

TEST_F(AudioSourceTest, EachClipThatStartsIsTracedWithTheClipAndTheObject) {
  std::vector<nlohmann::json> sounds;
  int sink = Trace::AddSink([&](std::string_view kind, const nlohmann::json& data) {
    if (kind == "sound") sounds.push_back(data);
  });
  AudioSource& s = NewSource(1);
  s.Play();
  // Wraps the samples of a made-up clip under another name, so that the two traced sounds can be
  // told apart.
  s.PlayOneShot(std::make_shared<const AudioClip>("ui_click", ClipOf(0.1f)->pcm()));
  s.Pause();
  s.Play();  // resumes: nothing starts
  s.SetEnabled(false);
  s.Play();  // refused
  // The sink writes to the local `sounds`, so it must be removed before the test returns.
  Trace::RemoveSink(sink);
  EXPECT_EQ(sounds, (std::vector<nlohmann::json>{{{"clip", "test"}, {"object", "/Speaker"}},
                                                 {{"clip", "ui_click"}, {"object", "/Speaker"}}}));
}

TEST_F(AudioSourceTest, PlaysHeadlessForExactlyTheLengthOfItsClip) {
  AudioSource& s = NewSource(1.5f);
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  Frames(89);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 89 / 60.0f, 1e-4);
  Frames(1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.ClipLength(), 1.5f);
}

TEST_F(AudioSourceTest, TheClipPlaysOnWhileTheGameIsFrozen) {
  AudioSource& s = NewSource(0.5f);
  s.Play();
  Time::SetScale(0);
  // At scale 0 no game time passes, so the 0.5 s clip can only end within these 0.6 s if its clock
  // ignores the scale.
  Seconds(0.6f);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndPlayResumesFromIt) {
  AudioSource& s = NewSource(1.0f);
  s.Play();
  Frames(30);
  s.Pause();
  // Two seconds, longer than the whole clip: a clock that ran on during the pause would have ended
  // it.
  Frames(120);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.5f, 1e-4);
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  // 30 frames before the pause and 29 after make 59 of the clip's 60, so the next frame ends it.
  Frames(29);
  EXPECT_TRUE(s.isPlaying());
  Frames(1);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayWhilePlayingStartsAgain) {
  AudioSource& s = NewSource(1.0f);
  s.Play();
  Frames(45);
  s.Play();
  // 90 frames in all would outlast the 1 s clip; after the restart only the last 45 count, which
  // is 0.75 s.
  Frames(45);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.75f, 1e-4);
}

TEST_F(AudioSourceTest, LoopWrapsAndPitchScalesTheClock) {
  struct Case {
    bool loop;
    float pitch;
    int frames;
    bool playing;
    float time;
  };
  // The cases in numbers: 90 frames are 1.5 s and wrap to 0.5; at pitch 2, 29 frames reach 58/60 s
  // and the 30th ends the clip, putting the time back to 0; at pitch 0.5, 150 frames give 1.25 s
  // and wrap to 0.25.
  for (Case c : {Case{true, 1, 90, true, 0.5f}, Case{false, 2, 29, true, 29 / 30.0f}, Case{false, 2, 30, false, 0},
                 Case{true, 0.5f, 150, true, 0.25f}}) {
    AudioSource& s = NewSource(1.0f);
    s.loop = c.loop;
    s.pitch = c.pitch;
    s.Play();
    Frames(c.frames);
    EXPECT_EQ(s.isPlaying(), c.playing) << "loop " << c.loop << " pitch " << c.pitch;
    EXPECT_NEAR(s.time(), c.time, 1e-3) << "loop " << c.loop << " pitch " << c.pitch;
    engine().DestroyNow(s.object());
  }
}

TEST_F(AudioSourceTest, OneShotsPlayAlongsideAndStopEndsAll) {
  AudioSource& s = NewSource(1.0f);
  s.PlayOneShot(ClipOf(0.5f));
  EXPECT_TRUE(s.isPlaying());
  Frames(30);
  EXPECT_FALSE(s.isPlaying());

  s.Play();
  s.PlayOneShot(ClipOf(2.0f));
  s.PlayOneShot(ClipOf(2.0f));
  // The main clip ends on the 60th frame, while the one-shots still have a second to go.
  Frames(60);
  EXPECT_TRUE(s.isPlaying()) << "the one-shots outlast the main clip";
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, MutedSourcesKeepTime) {
  AudioSource& s = NewSource(1.0f);
  s.mute = true;
  s.Play();
  Frames(30);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.5f, 1e-4);
}

TEST_F(AudioSourceTest, DisablingStopsAndADisabledSourceRefusesToPlay) {
  AudioSource& s = NewSource(1.0f);
  s.Play();
  s.SetEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  LogCapture log;
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(log.Contains("/Speaker is disabled and cannot play"));
}

TEST_F(AudioSourceTest, AnObjectRemovedAfterItsClipLivesExactlyAsLongAsTheSound) {
  AudioSource& s = NewSource(1.5f);
  s.Play();
  engine().Destroy(s.object(), s.ClipLength());
  // The object is destroyed during the test, so it is watched through a handle, which turns false,
  // and not through `s`, which would dangle.
  Handle<AudioSource> h = s.Self<AudioSource>();
  for (int frame = 1; frame <= 89; ++frame) {
    Frames(1);
    ASSERT_TRUE(h) << "frame " << frame;
    ASSERT_TRUE(h->isPlaying()) << "frame " << frame;
  }
  Frames(1);
  EXPECT_FALSE(h);
}

TEST_F(AudioSourceTest, SceneDataPlaysOnAwakeAndNamesClipsByFile) {
  // "Music" leaves out `playOnAwake` and plays, so playing is the default and "Click" has to turn
  // it off.
  LoadScene({{"objects",
              {{{"name", "Music"},
                {"components", {{{"type", "AudioSource"}, {"clip", "metal_ping"}, {"loop", true}, {"volume", 0.5}}}}},
               {{"name", "Click"},
                {"components", {{{"type", "AudioSource"}, {"clip", "ui_click"}, {"playOnAwake", false}}}}}}}});
  auto* music = Find("Music")->GetComponent<AudioSource>();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip->name(), "metal_ping");
  EXPECT_FALSE(Find("Click")->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(AudioSourceTest, AnUnknownClipInSceneDataIsALoadErrorNamingTheFile) {
  LogCapture log;
  nlohmann::json doc = {
      {"objects", {{{"name", "S"}, {"components", {{{"type", "AudioSource"}, {"clip", "no_such"}}}}}}}};
  EXPECT_FALSE(engine().LoadSceneFromJson("Bad", doc, "Bad.json"));
  EXPECT_TRUE(log.Contains("sounds/no_such.wav: no such sound clip"))
      << (log.Lines().empty() ? "" : log.Lines()[0].text);
}

// Effects are short; the loops under the game (the menus' tune, the places' air) a few seconds.
TEST_F(AudioSourceTest, EveryShippedClipIsShortMono22kHz) {
  int count = 0;
  for (const std::string& file : Assets::List("sounds")) {
    const std::string name = file.substr(0, file.rfind('.'));
    AudioClipRef clip = AudioClips::Load(name);
    // The name alone decides which limit applies: under 12 s for these loops, under 2 s for the
    // rest.
    const bool loop = name.starts_with("ambience_") || name == "menu_theme";
    EXPECT_EQ(clip->frequency(), 22050) << clip->name();
    EXPECT_EQ(clip->channels(), 1) << clip->name();
    EXPECT_GT(clip->length(), 0.01f) << clip->name();
    EXPECT_LT(clip->length(), loop ? 12.0f : 2.0f) << clip->name();
    ++count;
  }
  // Without this an empty listing would pass, since the loop would check nothing.
  EXPECT_GE(count, 20);
}

}  // namespace
}  // namespace mm
