#pragma once
// Counts heap allocations: the benchmark binaries that link allocation_counter.cpp replace the global
// operator new, so a benchmark can show how many allocations its loop makes.
#include <benchmark/benchmark.h>

namespace mm::bench {

long AllocationCount();

// The benchmark's loop: `frames` calls of `frame` an iteration, with the allocations per call as the
// counter "allocs/frame".
template <class Frame>
void MeasureFrames(benchmark::State& state, int frames, Frame&& frame) {
  long allocations = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    for (int i = 0; i < frames; ++i) frame();
    allocations += AllocationCount() - before;
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) /
                                                      (frames * static_cast<double>(state.iterations())));
}

}  // namespace mm::bench
