// The frame loop's own cost: dispatching frame steps to many components, keeping many routines
// waiting in game time, and the heap allocations of a steady-state frame (there should be none).
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace mm {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Spinner : Component {
  float angle = 0;
  void OnFrame() override { angle += Time::Delta(); }
};
MM_REGISTER(Spinner) {}

struct Sleeper : Component {
  Routine Sleep() { co_await Wait(1e9f); }
};
MM_REGISTER(Sleeper) {}

// Components spread over objects of 10, as a scene has them.
void AddSpinners(int count) {
  Engine& engine = Engine::Get();
  for (int i = 0; i < count; i += 10) {
    Object& o = engine.CreateObject("Spinners");
    for (int j = 0; j < 10 && i + j < count; ++j) o.AddComponent<Spinner>();
  }
}

void AddSleepers(int count) {
  Object& o = Engine::Get().CreateObject("Sleepers");
  for (int i = 0; i < count; ++i) {
    auto* s = o.AddComponent<Sleeper>();
    s->StartRoutine(s->Sleep());
  }
}

void Warm() {
  for (int i = 0; i < 10; ++i) Engine::Get().Frame(kFrame);
}

// Per unit of `perFrame` (components or routines): time per frame divided by that count.
void ReportPerUnit(benchmark::State& state, int perFrame, const char* name) {
  state.counters[name] = benchmark::Counter(static_cast<double>(perFrame),
                                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameDispatch(benchmark::State& state) {
  ResetProcessState();
  int count = static_cast<int>(state.range(0));
  AddSpinners(count);
  Warm();
  for (auto _ : state) Engine::Get().Frame(kFrame);
  ReportPerUnit(state, count, "s/component");
}
BENCHMARK(BM_FrameDispatch)->Arg(1000)->Arg(10000);

void BM_WaitingRoutines(benchmark::State& state) {
  ResetProcessState();
  int count = static_cast<int>(state.range(0));
  AddSleepers(count);
  Warm();
  for (auto _ : state) Engine::Get().Frame(kFrame);
  ReportPerUnit(state, count, "s/routine");
}
BENCHMARK(BM_WaitingRoutines)->Arg(1000);

// Both loads together over 600 frames: the allocations of each frame, counted by the operator new above.
void BM_SteadyFrameAllocations(benchmark::State& state) {
  ResetProcessState();
  AddSpinners(10000);
  AddSleepers(1000);
  Warm();
  bench::MeasureFrames(state, 600, [] { Engine::Get().Frame(kFrame); });
}
BENCHMARK(BM_SteadyFrameAllocations)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mm

BENCHMARK_MAIN();
