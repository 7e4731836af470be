// The hub raises PlayerHealth and AmmoCount on every frame: what a raise costs per handler.
#include <benchmark/benchmark.h>

#include "game/state/event_manager.h"
#include "platform/engine/engine.h"

namespace mm {
namespace {

struct BenchListener : Component {
  int heard = 0;
  void Hear() { ++heard; }
};
// Registers the operation under the text that the named subscriptions below use.
MM_REGISTER(BenchListener) { type.Op("Hear", &BenchListener::Hear); }

void Raise(benchmark::State& state, bool named) {
  ResetProcessState();
  auto* listener = Engine::Get().CreateObject("Listener").AddComponent<BenchListener>();
  // The same listener is subscribed each time, so one raise with 13 subscriptions measures calls,
  // not 13 separate objects.
  for (int i = 0; i < state.range(0); ++i) {
    if (named)
      EventManager::PlayerHealth.Subscribe({*listener, "Hear"});
    else
      EventManager::PlayerHealth.Subscribe({*listener, &BenchListener::Hear});
  }
  for (auto _ : state) EventManager::PlayerHealth.Raise();
  // Keeps the count observable, so the handler's work cannot be optimised away.
  benchmark::DoNotOptimize(listener->heard);
  // Items are handler calls: comparing 1 with 13 handlers shows how much of a raise is fixed cost.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ResetProcessState();
}

void BM_RaiseMemberFunctions(benchmark::State& state) { Raise(state, false); }
void BM_RaiseNamedOperations(benchmark::State& state) { Raise(state, true); }
BENCHMARK(BM_RaiseMemberFunctions)->Arg(1)->Arg(13);
BENCHMARK(BM_RaiseNamedOperations)->Arg(1)->Arg(13);

}  // namespace
}  // namespace mm

BENCHMARK_MAIN();
