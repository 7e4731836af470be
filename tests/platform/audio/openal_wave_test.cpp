// OpenAL Soft's wave driver writes what it mixes to a file: proof that sound is heard or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio.h"
#include "platform/audio/wav.h"
#include "tests/platform/audio/device_playback.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

// A folder of this process's own, gone at exit.
struct ScratchDir {
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("marksman_wave_" + std::to_string(getpid()));
  ScratchDir() { std::filesystem::create_directories(path); }
  ~ScratchDir() { std::filesystem::remove_all(path); }
};
const std::filesystem::path& Dir() {
  static ScratchDir dir;
  return dir.path;
}
std::filesystem::path Recording() { return Dir() / "mix.wav"; }

// The configuration is read once per process, before the first device opens.
[[maybe_unused]] const int kDriver = [] {
  auto conf = Dir() / "alsoft.conf";
  std::ofstream(conf) << "[general]\ndrivers = wave\nsample-type = int16\n[wave]\nfile = " << Recording().string()
                      << "\n";
  return setenv("ALSOFT_CONF", conf.c_str(), 1);
}();

int Peak(const PcmSound& mix) {
  int peak = 0;
  for (int16_t v : mix.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

// Peaks of the left and right channels.
std::pair<int, int> ChannelPeaks(const PcmSound& mix) {
  int left = 0, right = 0;
  for (size_t i = 0; i + 1 < mix.samples.size(); i += 2) {
    left = std::max(left, std::abs(static_cast<int>(mix.samples[i])));
    right = std::max(right, std::abs(static_cast<int>(mix.samples[i + 1])));
  }
  return {left, right};
}

class OpenALWaveTest : public testing::EngineTest {
 protected:
  PcmSound Record(const testing::DevicePlayback& how) {
    EXPECT_TRUE(Audio::UseDevice());
    EXPECT_TRUE(testing::PlayToTheEnd(how, "metal_ping"));
    Audio::UseSilent();  // closing the device completes the file
    return ReadWavFile(Recording());
  }
};

TEST_F(OpenALWaveTest, APlayingClipIsInTheMix) {
  PcmSound mix = Record({});
  EXPECT_GT(mix.Seconds(), 0.5f);
  EXPECT_GT(Peak(mix), 5000);
}

TEST_F(OpenALWaveTest, MutedSourcesAndAMissingListenerAreNotHeard) {
  EXPECT_LT(Peak(Record({.mute = true})), 64);
  EXPECT_LT(Peak(Record({.listener = false})), 64);
}

TEST_F(OpenALWaveTest, NothingIsHeardWhileThePlayerIsAwayAndAllIsHeardOnReturn) {
  Audio::SetAway(true);
  EXPECT_LT(Peak(Record({})), 64);
  Audio::SetAway(false);
  EXPECT_GT(Peak(Record({})), 5000);
}

TEST_F(OpenALWaveTest, APositionalSourceOnTheRightIsLouderOnTheRight) {
  auto [left, right] = ChannelPeaks(Record({.spatialBlend = 1, .position = {3, 0, 0.5f}}));
  EXPECT_GT(right, 2 * left);
  auto [flatLeft, flatRight] = ChannelPeaks(Record({.spatialBlend = 0, .position = {3, 0, 0.5f}}));
  EXPECT_NEAR(flatLeft, flatRight, flatRight / 10);
}

}  // namespace
}  // namespace mm
