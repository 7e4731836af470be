// Frames of the showcase scene in a 1280x720 window: the engine's frame, the 3D and UI drawing and the
// wait for the GL driver to finish. Needs a display; run it under xvfb-run on a machine without one:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/desktop_frame_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench/window_frames.h"

namespace mm {
namespace {

void BM_ShowcaseFrame(benchmark::State& state) {
  auto window = bench::OpenWindow(state);
  if (!window) return;
  {
    FrameDrawer drawer(*window);
    if (!Engine::Get().LoadSceneNow("Showcase")) {
      state.SkipWithError("the showcase scene did not load");
      return;
    }
    bench::ShowFrames(*window, 30);  // particles and caches settle
    bench::MeasureWindowFrames(state, *window, drawer);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  ResetProcessState();
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(3);

}  // namespace
}  // namespace mm

BENCHMARK_MAIN();
