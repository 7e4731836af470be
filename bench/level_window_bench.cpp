// Frames of the busiest levels in a 1280x720 window, in play after the objective: the engine's frame, the
// 3D and UI drawing and the wait for the GL driver to finish. Needs a display; run it under xvfb-run on a
// machine without one:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/level_window_bench
#include <benchmark/benchmark.h>

#include <string>

#include "game/ads/ads_manager.h"
#include "game/kit/fps_player.h"
#include "game/level/time_manager.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "platform/desktop/frame_drawer.h"
#include "platform/desktop/window.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/render/gl_api.h"
#include "platform/ui/screen.h"

namespace mm {
namespace {

struct Level {
  const char* mode;
  int number;
};
// The forest with its animals and the most bottles, the night range under its lamps, and the canyon's
// soldiers.
const Level kLevels[] = {{"easymode", 37}, {"timemode", 39}, {"easymode", 40}, {"timemode", 36}};

void BM_LevelWindowFrame(benchmark::State& state) {
  const Level& level = kLevels[state.range(0)];
  std::string error;
  auto window = Window::Open({.width = 1280, .height = 720, .title = "bench"}, error);
  if (!window) return state.SkipWithError(error.c_str());
  ResetProcessState();
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  Screen::SetSize(window->width(), window->height());
  Prefs::SetInt(AdsManager::kGDPRPolicy, 1);
  Constants::ModeSelected = level.mode;
  Constants::level = level.number;
  {
    FrameDrawer drawer(*window);
    if (!Engine::Get().LoadSceneNow("GamePlay")) return state.SkipWithError("GamePlay did not load");
    Engine::Get().Frame(1.0f / 60);
    Find("TimeManager")->GetComponent<TimeManager>()->timer = 1e9f;
    // A lost level would freeze the frames being measured.
    Find("FPS Player")->GetComponent<FPSPlayer>()->invulnerable = true;
    EventManager::OK.Raise();
    for (int i = 0; i < 60; ++i) Engine::Get().Frame(1.0f / 60);  // the mesh cut, the animals about
    for (auto _ : state) {
      Engine::Get().Frame(1.0f / 60);
      glFinish();
      window->Present();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = drawer.renderer().stats().drawCalls;
    state.counters["instances"] = drawer.renderer().stats().instances;
  }
  state.SetLabel(std::string(level.mode) + " " + std::to_string(level.number));
  ResetProcessState();
}
BENCHMARK(BM_LevelWindowFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
}  // namespace mm

BENCHMARK_MAIN();
