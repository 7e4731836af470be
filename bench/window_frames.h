#pragma once
// The window benches' shared part: a 1280x720 window over a reset engine, and frames drawn and shown for
// as long as a benchmark runs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/desktop/frame_drawer.h"
#include "platform/desktop/window.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/render/gl_api.h"
#include "platform/ui/screen.h"

namespace mm::bench {

// Null, with the benchmark skipped, when there is no display.
inline std::unique_ptr<Window> OpenWindow(benchmark::State& state) {
  std::string error;
  auto window = Window::Open({.width = 1280, .height = 720, .title = "bench"}, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  ResetProcessState();
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  Screen::SetSize(window->width(), window->height());
  return window;
}

// Each frame waits for the driver to finish, so the figures are the drawing's and not the queue's.
inline void MeasureWindowFrames(benchmark::State& state, Window& window, const FrameDrawer& drawer) {
  for (auto _ : state) {
    Engine::Get().Frame(1.0f / 60);
    glFinish();
    window.Present();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = drawer.renderer().stats().drawCalls;
  state.counters["instances"] = drawer.renderer().stats().instances;
}

}  // namespace mm::bench
