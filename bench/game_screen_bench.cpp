// A frame of the level scene in play, the game screen's counters and clock running over it: the time of
// the whole engine frame and its heap allocations (the counters are rewritten every frame), with the
// store in memory and in its SQLite file, since the coins text reads the store on every frame.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "game/ads/ads_manager.h"
#include "game/level/time_manager.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/sqlite_prefs.h"

namespace mm {
namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

// A level in play: started, its objective closed, a second of frames to settle.
bool StartPlaying(benchmark::State& state) {
  Prefs::SetInt(AdsManager::kGDPRPolicy, 1);
  Constants::ModeSelected = "timemode";
  Constants::level = 3;
  if (!Engine::Get().LoadSceneNow("GamePlay")) {
    state.SkipWithError("GamePlay did not load");
    return false;
  }
  Engine::Get().Frame(kFrame);
  // Time enough for any number of iterations: the clock would end the level after 12 seconds.
  Find("TimeManager")->GetComponent<TimeManager>()->timer = 1e9f;
  EventManager::OK.Raise();
  for (int i = 0; i < 60; ++i) Engine::Get().Frame(kFrame);
  return true;
}

void RunFrames(benchmark::State& state) {
  bench::MeasureFrames(state, 1, [] { Engine::Get().Frame(kFrame); });
}

void BM_LevelFrame(benchmark::State& state) {
  const bool onDisk = state.range(0) == 1;
  ResetProcessState();
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  fs::path dir = fs::temp_directory_path() / ("mm_game_screen_bench_" + std::to_string(getpid()));
  if (onDisk) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    Prefs::Use(OpenSqlitePrefs((dir / "prefs.db").string()).backend);
  }
  if (StartPlaying(state)) RunFrames(state);
  ResetProcessState();
  fs::remove_all(dir);
  state.SetLabel(onDisk ? "store in SQLite" : "store in memory");
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mm

BENCHMARK_MAIN();
