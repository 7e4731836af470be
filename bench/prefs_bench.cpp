// The preference store on disk: the latency of a durable set and of a purchase's transaction (median, p99 and the longest, which is
// the longest the frame loop would stall on it) over 10,000 sets, and of reads. On a shared, loaded
// machine the wall clock also counts time the thread was preempted, so each call also reports its
// own CPU time, and how many calls blocked (waited on the disk or a lock) or were preempted.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_prefs.h"

namespace mm {
namespace {

namespace fs = std::filesystem;

struct TempStore {
  fs::path dir = fs::temp_directory_path() / ("mm_prefs_bench_" + std::to_string(getpid()));
  std::unique_ptr<PrefsBackend> store;
  TempStore() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    store = OpenSqlitePrefs((dir / "prefs.db").string()).backend;
  }
  ~TempStore() {
    store.reset();
    fs::remove_all(dir);
  }
};

struct Call {
  double wallMicros, cpuMicros;
  bool blocked, preempted;
};

double Micros(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

template <class F>
Call Measure(F&& call) {
  rusage before, after;
  getrusage(RUSAGE_THREAD, &before);
  double wall = Micros(CLOCK_MONOTONIC), cpu = Micros(CLOCK_THREAD_CPUTIME_ID);
  call();
  Call c{Micros(CLOCK_MONOTONIC) - wall, Micros(CLOCK_THREAD_CPUTIME_ID) - cpu, false, false};
  getrusage(RUSAGE_THREAD, &after);
  c.blocked = after.ru_nvcsw > before.ru_nvcsw;
  c.preempted = after.ru_nivcsw > before.ru_nivcsw;
  return c;
}

void Report(benchmark::State& state, const std::vector<Call>& calls) {
  std::vector<double> wall, cpu;
  int blocked = 0, preempted = 0;
  for (const Call& c : calls) {
    wall.push_back(c.wallMicros);
    cpu.push_back(c.cpuMicros);
    blocked += c.blocked;
    preempted += c.preempted;
  }
  std::sort(wall.begin(), wall.end());
  std::sort(cpu.begin(), cpu.end());
  state.counters["median_us"] = wall[wall.size() / 2];
  state.counters["p99_us"] = wall[wall.size() * 99 / 100];
  state.counters["max_us"] = wall.back();
  state.counters["cpu_p99_us"] = cpu[cpu.size() * 99 / 100];
  state.counters["cpu_max_us"] = cpu.back();
  state.counters["blocked"] = blocked;
  state.counters["preempted"] = preempted;
}

// The keys a game writes: a few dozen, each set over and over (coins, levels, settings).
void BM_DurableSet(benchmark::State& state) {
  TempStore temp;
  std::vector<Call> calls;
  for (auto _ : state) {
    calls.clear();
    for (int i = 0; i < 10000; ++i) {
      std::string key = "key" + std::to_string(i % 40);
      calls.push_back(Measure([&] { temp.store->Set(key, i); }));
    }
  }
  Report(state, calls);
}
BENCHMARK(BM_DurableSet)->Iterations(1)->Unit(benchmark::kMillisecond);

// A purchase: the weapon's key and the new balance, kept together in one transaction.
void BM_Purchase(benchmark::State& state) {
  TempStore temp;
  Prefs::Use(std::move(temp.store));
  std::vector<Call> calls;
  for (auto _ : state) {
    calls.clear();
    for (int i = 0; i < 2000; ++i) {
      calls.push_back(Measure([&] {
        PrefsTransaction purchase;
        Prefs::SetInt("Sniper" + std::to_string(i % 4), 1);
        Prefs::SetInt("totalCoins", i);
        purchase.Commit();
      }));
    }
  }
  Prefs::Use(nullptr);
  Report(state, calls);
}
BENCHMARK(BM_Purchase)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Read(benchmark::State& state) {
  TempStore temp;
  for (int i = 0; i < 40; ++i) temp.store->Set("key" + std::to_string(i), i);
  std::vector<Call> calls;
  for (auto _ : state) {
    calls.clear();
    for (int i = 0; i < 1000; ++i) {
      std::string key = "key" + std::to_string(i % 40);
      calls.push_back(Measure([&] { benchmark::DoNotOptimize(temp.store->Get(key)); }));
    }
  }
  Report(state, calls);
}
BENCHMARK(BM_Read)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mm

BENCHMARK_MAIN();
