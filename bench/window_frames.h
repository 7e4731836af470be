#pragma once
// The window benches' shared part: a 1280x720 window over a reset engine, and frames drawn and shown for
// as long as a benchmark runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/step_times.h"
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

// One frame as a player sees it: the engine's frame, the driver's work finished, the picture shown. Every
// frame of a window bench goes through here, the settling ones too: a frame drawn but never shown leaves
// its drawing queued for the next one that is.
inline void ShowFrame(Window& window) {
  Engine::Get().Frame(1.0f / 60);
  glFinish();
  window.Present();
}

inline void ShowFrames(Window& window, int count) {
  for (int i = 0; i < count; ++i) ShowFrame(window);
}

// Frame times in wall time (the software renderer draws on threads of its own), with the last frame's
// draw calls and GL state changes, the 3D scene's and the UI's apart.
inline void MeasureWindowFrames(benchmark::State& state, Window& window, const FrameDrawer& drawer) {
  StepTimes times;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    ShowFrame(window);
    times.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  times.Report(state);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  const GlRenderer::Stats& scene = drawer.renderer().stats();
  state.counters["draw_calls"] = scene.drawCalls;
  state.counters["state_changes"] = scene.stateChanges;
  state.counters["instances"] = scene.instances;
  state.counters["ui_draw_calls"] = drawer.uiDrawCalls();
}

}  // namespace mm::bench
