// The level scene with every level of every mode in it: the time from the load request to the end of the
// first frame (the level setup activates the chosen level there), the first load's apart (cold_ms), the
// peak memory of the process, and the
// main thread's time per frame in the busiest level while it plays, median and 99th percentile.
#include <sys/resource.h>

#include <string>

#include <benchmark/benchmark.h>

#include "bench/step_times.h"
#include "game/ads/ads_manager.h"
#include "game/body/fps_player.h"
#include "game/level/time_manager.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/weapons/character_damage.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/prefs/prefs.h"

namespace mm {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Level {
  const char* mode;
  int number;
};
// The first level, the levels with the most in them, and the soldiers' busiest.
const Level kLevels[] = {{"easymode", 1}, {"easymode", 37}, {"timemode", 39}, {"timemode", 36}};

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Prepare(const Level& level) {
  ResetProcessState();
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  Prefs::SetInt(AdsManager::kGDPRPolicy, 1);
  Constants::ModeSelected = level.mode;
  Constants::level = level.number;
}

void BM_LoadLevelScene(benchmark::State& state) {
  const Level& level = kLevels[state.range(0)];
  Prepare(level);
  // The first load reads and builds the templates; the later ones copy what it built.
  bench::StepTimes cold;
  cold.Measure([&] {
    if (!Engine::Get().LoadSceneNow("GamePlay")) state.SkipWithError("GamePlay did not load");
    Engine::Get().Frame(kFrame);
  });
  state.counters["cold_ms"] = cold.Median();
  bench::StepTimes times;
  for (auto _ : state) {
    times.Measure([&] {
      if (!Engine::Get().LoadSceneNow("GamePlay")) state.SkipWithError("GamePlay did not load");
      Engine::Get().Frame(kFrame);
    });
  }
  times.Report(state);
  state.counters["peak_MB"] = PeakMegabytes();
  state.SetLabel(std::string(level.mode) + " " + std::to_string(level.number));
  ResetProcessState();
}
BENCHMARK(BM_LoadLevelScene)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A level in play after its objective: its navigation built, its animals and enemies about.
void BM_LevelPlayFrame(benchmark::State& state) {
  const Level& level = kLevels[state.range(0)];
  Prepare(level);
  if (!Engine::Get().LoadSceneNow("GamePlay")) return state.SkipWithError("GamePlay did not load");
  Engine::Get().Frame(kFrame);
  Find("TimeManager")->GetComponent<TimeManager>()->timer = 1e9f;
  // The player holds out however long the run: a lost level would freeze the frames being measured.
  Find("FPS Player")->GetComponent<FPSPlayer>()->invulnerable = true;
  EventManager::OK.Raise();
  for (int i = 0; i < 120; ++i) Engine::Get().Frame(kFrame);
  bench::StepTimes times;
  for (auto _ : state) times.Measure([] { Engine::Get().Frame(kFrame); });
  times.Report(state);
  if (Time::Scale() <= 0) state.SkipWithError("the level ended while it was measured");
  // What the frames held: the animals walking the mesh and the soldiers about.
  int onMesh = 0;
  for (const NavMeshAgent* agent : FindComponents<NavMeshAgent>()) onMesh += agent->isOnNavMesh();
  state.counters["agents_on_mesh"] = onMesh;
  state.counters["soldiers"] = static_cast<double>(FindComponents<CharacterDamage>().size());
  state.SetLabel(std::string(level.mode) + " " + std::to_string(level.number));
  ResetProcessState();
}
BENCHMARK(BM_LevelPlayFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mm

BENCHMARK_MAIN();
