// Frames of the busiest levels in a 1280x720 window, in play after the objective: the engine's frame, the
// 3D and UI drawing and the wait for the GL driver to finish. Needs a display; run it under xvfb-run on a
// machine without one:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/level_window_bench
#include <benchmark/benchmark.h>

#include <string>

#include "bench/window_frames.h"
#include "game/ads/ads_manager.h"
#include "game/body/fps_player.h"
#include "game/level/time_manager.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/render/display.h"

namespace mm {
namespace {

struct Level {
  const char* mode;
  int number;
};
// The forest with its animals and the most bottles, the night range under its lamps, and the canyon's
// soldiers; each at the full render scale and at the settings' three quarters.
const Level kLevels[] = {{"easymode", 37}, {"timemode", 39}, {"easymode", 40}, {"timemode", 36}};

void BM_LevelWindowFrame(benchmark::State& state) {
  const Level& level = kLevels[state.range(0)];
  auto window = bench::OpenWindow(state);
  if (!window) return;
  Prefs::SetInt(AdsManager::kGDPRPolicy, 1);
  Constants::ModeSelected = level.mode;
  Constants::level = level.number;
  {
    FrameDrawer drawer(*window);
    if (!Engine::Get().LoadSceneNow("GamePlay")) return state.SkipWithError("GamePlay did not load");
    bench::ShowFrame(*window);
    Find("TimeManager")->GetComponent<TimeManager>()->timer = 1e9f;
    // A lost level would freeze the frames being measured.
    Find("FPS Player")->GetComponent<FPSPlayer>()->invulnerable = true;
    EventManager::OK.Raise();
    DisplayChoice display = Display::Choice();
    display.renderScale = static_cast<float>(state.range(1)) / 100.0f;
    Display::Set(display);
    bench::ShowFrames(*window, 60);  // the mesh cut, the animals about
    bench::MeasureWindowFrames(state, *window, drawer);
  }
  state.SetLabel(std::string(level.mode) + " " + std::to_string(level.number) + " at " +
                 std::to_string(state.range(1)) + "%");
  ResetProcessState();
}
BENCHMARK(BM_LevelWindowFrame)
    ->ArgsProduct({{0, 1, 2, 3}, {100, 75}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

}  // namespace
}  // namespace mm

BENCHMARK_MAIN();
