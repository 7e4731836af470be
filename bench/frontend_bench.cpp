// The front end's screens: the time to open each (load the scene and run its first frame, when the screen
// sets itself up) and a steady frame of the weapon shop, which reads the store and rewrites its texts every
// frame, with its heap allocations.
#include <string>

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "game/ads/ads_manager.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace mm {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const char* const kScreens[] = {"MainMenu", "GunSelection", "ModeSelection", "LevelSelection"};

void Prepare() {
  ResetProcessState();
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  Prefs::SetInt(AdsManager::kGDPRPolicy, 1);
  AdsManager::instance()->sceneLoadDelayTime = 1e9f;
  Engine::Get().Frame(kFrame);
}

void BM_OpenScreen(benchmark::State& state) {
  const char* scene = kScreens[state.range(0)];
  Prepare();
  for (auto _ : state) {
    if (!Engine::Get().LoadSceneNow(scene)) {
      state.SkipWithError("the scene did not load");
      break;
    }
    Engine::Get().Frame(kFrame);
  }
  state.SetLabel(scene);
  ResetProcessState();
}
BENCHMARK(BM_OpenScreen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_ShopFrame(benchmark::State& state) {
  Prepare();
  if (!Engine::Get().LoadSceneNow("GunSelection")) return state.SkipWithError("the shop did not load");
  for (int i = 0; i < 60; ++i) Engine::Get().Frame(kFrame);
  bench::MeasureFrames(state, 1, [] { Engine::Get().Frame(kFrame); });
  ResetProcessState();
}
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mm

BENCHMARK_MAIN();
