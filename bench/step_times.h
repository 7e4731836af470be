#pragma once
// Per-step timings for benchmarks. Measure takes this thread's CPU time: the machines are shared, and
// wall time would count the moments another process held the core. Add takes a time measured otherwise.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace mm::bench {

inline double ThreadMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

class StepTimes {
 public:
  template <class F>
  void Measure(F&& step) {
    double t0 = ThreadMilliseconds();
    step();
    Add(ThreadMilliseconds() - t0);
  }
  void Add(double ms) { ms_.push_back(ms); }
  double Median() {
    std::sort(ms_.begin(), ms_.end());
    return ms_.empty() ? 0 : ms_[ms_.size() / 2];
  }
  // Median and 99th percentile as counters.
  void Report(benchmark::State& state) {
    if (ms_.empty()) return;
    std::sort(ms_.begin(), ms_.end());
    state.counters["median_ms"] = ms_[ms_.size() / 2];
    state.counters["p99_ms"] = ms_[std::min(ms_.size() - 1, ms_.size() * 99 / 100)];
  }

 private:
  std::vector<double> ms_;
};

}  // namespace mm::bench
