// The frame loop's own cost: dispatching frame steps to many components, beside the anchor of a plain
// loop of virtual calls over the same components; keeping many routines waiting in game time; and the
// heap allocations of a steady-state frame (there should be none).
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
template <class T = Spinner>
void AddSpinners(int count) {
  Engine& engine = Engine::Get();
  for (int i = 0; i < count; i += 10) {
    Object& o = engine.CreateObject("Spinners");
    for (int j = 0; j < 10 && i + j < count; ++j) o.AddComponent<T>();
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

// The anchors: components made by the engine as the spinners are, called one by one through their virtual
// frame step in the order they were made, and nothing else of a frame. The naive one reads the frame time
// as a plain engine would, through a call that finds the engine; the other reads it as the spinners do.
[[gnu::noinline]] float DeltaThroughTheEngine() {
  const FrameClock& clock = Engine::Get().clock();
  return clock.inPhysicsStep ? Time::kFixedStep : Engine::Get().clock().delta;
}

struct NaiveSpinner : Component {
  float angle = 0;
  void OnFrame() override { angle += DeltaThroughTheEngine(); }
};
MM_REGISTER(NaiveSpinner) {}

template <class T>
void VirtualLoop(benchmark::State& state) {
  ResetProcessState();
  const int count = static_cast<int>(state.range(0));
  AddSpinners<T>(count);
  Warm();
  std::vector<Component*> components;
  for (Object* o : Engine::Get().ActiveScene().roots())
    for (const auto& c : o->components()) components.push_back(c.get());
  for (auto _ : state) {
    for (Component* c : components) c->OnFrame();
    benchmark::ClobberMemory();
  }
  ReportPerUnit(state, count, "s/component");
}
void BM_NaiveVirtualLoop(benchmark::State& state) { VirtualLoop<NaiveSpinner>(state); }
BENCHMARK(BM_NaiveVirtualLoop)->Arg(1000)->Arg(10000);
void BM_VirtualLoop(benchmark::State& state) { VirtualLoop<Spinner>(state); }
BENCHMARK(BM_VirtualLoop)->Arg(1000)->Arg(10000);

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
