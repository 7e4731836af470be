/*
 * Runs BackgroundLoop in live scenes and checks the shipped loop files on their own. The scene
 * tests load JSON through the fixture, step the engine by frames or seconds, then read the
 * AudioSource that sits beside the loop component. What carries over between steps is the engine's
 * scene and the time of the last loud noise. The last test needs no engine and works on the raw
 * samples of the WAV files.
 */
#include "game/effects/background_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/wav.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

class BackgroundLoopTest : public testing::EngineTest {
 protected:
  void LoadMenu(const std::string& scene) { LoadScene({{"objects", {{{"template", "MenuMusic"}}}}}, scene); }
  int MusicCount() {
    int n = 0;
    engine().VisitActive([&](Object& o) {
      n += o.GetComponent<BackgroundLoop>() != nullptr;
      return true;
    });
    return n;
  }
};

TEST_F(BackgroundLoopTest, TheMenuTunePlaysOnThroughTheMenusAndEndsWithThem) {
  LoadMenu("MainMenu");
  Frames(30);
  Object* music = Find("MenuMusic");
  ASSERT_NE(music, nullptr);
  // The pointer and this reference outlive several scene loads, which holds only because the first
  // music object is the one that survives. After the GamePlay load they must not be used.
  AudioSource& source = *music->GetComponent<AudioSource>();
  ASSERT_TRUE(source.isPlaying());
  const float before = source.time();
  for (const char* scene : {"GunSelection", "ModeSelection", "LevelSelection", "MainMenu"}) {
    SCOPED_TRACE(scene);
    LoadMenu(scene);
    Frames(2);
    EXPECT_EQ(MusicCount(), 1) << "the scene's own copy gives way";
    EXPECT_EQ(Find("MenuMusic"), music) << "the same tune goes on";
  }
  EXPECT_GT(source.time(), before) << "never started again from the top";
  LoadScene({{"objects", json::array()}}, "GamePlay");
  Frames(2);
  EXPECT_EQ(MusicCount(), 0);
}

TEST_F(BackgroundLoopTest, APlacesAirGivesWayUnderAShotAndSwellsBackAfterIt) {
  LoadScene({{"objects",
              {{{"name", "Air"},
                {"components",
                 {{{"type", "AudioSource"}, {"clip", "ambience_range"}, {"loop", true}, {"volume", 0.5}},
                  {{"type", "BackgroundLoop"}, {"duckUnderShots", true}}}}}}}});
  AudioSource& air = *Find("Air")->GetComponent<AudioSource>();
  Frames(5);
  EXPECT_FLOAT_EQ(air.volume, 0.5f);
  BackgroundLoop::Loud(Time::Now());
  Seconds(0.3f);
  // The factor 0.3 is how far the volume ducks, unrelated to the 0.3 s wait: 0.5 * 0.3 = 0.15,
  // which is also the lower bound checked next.
  EXPECT_NEAR(air.volume, 0.5f * 0.3f, 1e-4) << "ducked while the shot rings";
  Seconds(0.8f);
  EXPECT_GT(air.volume, 0.15f);
  EXPECT_LT(air.volume, 0.5f) << "swelling back, not jumping";
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(air.volume, 0.5f);
}

// A loop that jumps where its end meets its start clicks on every turn: the step across the seam must
// be no bigger than the steps inside the clip.
TEST(ShippedLoops, EachEndsWhereItBegins) {
  for (const char* name : {"menu_theme", "ambience_range", "ambience_farm", "ambience_forest", "ambience_canyon",
                           "ambience_docks", "ambience_night"}) {
    SCOPED_TRACE(name);
    PcmSound pcm = ReadWavFile(std::string(MARKSMAN_ASSETS_DIR) + "/sounds/" + name + ".wav");
    ASSERT_GT(pcm.samples.size(), 1000u);
    std::vector<int> steps;
    for (size_t i = 1; i < pcm.samples.size(); ++i) steps.push_back(std::abs(pcm.samples[i] - pcm.samples[i - 1]));
    // Takes the 99th percentile step rather than the largest, so a few sharp jumps inside the clip
    // cannot excuse a click at the seam. With 1001 samples there are 1000 steps and index 990 is
    // read.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100), steps.end());
    const int usual = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(pcm.samples.front() - pcm.samples.back()), usual);
    EXPECT_GE(pcm.Seconds(), 8.0f) << "long enough not to be heard going round";
  }
}

}  // namespace
}  // namespace mm
