// Navigation: building the mesh of a level, and a crowd of agents chasing one moving target.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/step_times.h"
#include "platform/engine/engine.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"

namespace mm {
namespace {

// Measures two navigation loads on a level of box colliders: the mesh build alone, repeated over
// geometry gathered once, and the updates of a crowd. The crowd runs engine frames until
// navigation is ready, then calls the navigation system directly, which keeps the rest of the
// engine out of its times. Both loads start from a reset process state and reset it again at the
// end.
constexpr float kFrame = 1.0f / 60;

void MakeBox(Vec3 position, Vec3 size) {
  Object& o = Engine::Get().CreateObject("Block");
  // Inactive while it is put together, so activation finds the final position and size.
  o.SetActive(false);
  o.transform().SetPosition(position);
  o.AddComponent<BoxCollider>()->size = size;
  o.SetActive(true);
}

// A 100 m square floor with 100 pillars on a grid.
void BuildLevel() {
  ResetProcessState();
  MakeBox({0, -0.5f, 0}, {100, 1, 100});
  for (int i = 0; i < 100; ++i)
    MakeBox({static_cast<float>(i % 10) * 9 - 40.5f, 1, static_cast<float>(i / 10) * 9 - 40.5f}, {1.5f, 2, 1.5f});
}

void BM_BuildNavMeshOf100mLevel(benchmark::State& state) {
  BuildLevel();
  NavGeometry g = GatherStaticGeometry();
  NavBuildSettings settings;
  for (auto _ : state) benchmark::DoNotOptimize(BuildNavMesh(g, settings).mesh.get());
  ResetProcessState();
}
BENCHMARK(BM_BuildNavMeshOf100mLevel)->Unit(benchmark::kMillisecond);

void BM_200AgentsChaseAMovingTarget(benchmark::State& state) {
  BuildLevel();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 200; ++i) {
    Object& o = Engine::Get().CreateObject("Animal");
    o.transform().SetPosition({static_cast<float>(i % 20) * 4 - 38, 0, static_cast<float>(i / 20) * 8 - 38});
    auto* a = o.AddComponent<NavMeshAgent>();
    a->speed = 3.5f;
    agents.push_back(a);
  }
  while (!Navigation::IsReady()) Engine::Get().Frame(kFrame);
  bench::StepTimes times;
  int frame = 0;
  for (auto _ : state) {
    float t = static_cast<float>(frame++) * kFrame;
    // 20 m at 0.15 rad/s is 3 m/s, slower than the agents' 3.5, and 3000 frames (50 s) turn 7.5
    // rad, just over one lap.
    Vec3 target{20 * std::cos(t * 0.15f), 0, 20 * std::sin(t * 0.15f)};
    // New destinations for the whole crowd are part of the measured time.
    times.Measure([&] {
      for (NavMeshAgent* a : agents) a->SetDestination(target);
      NavigationSystem::Get().Update(kFrame);
    });
  }
  times.Report(state);
  ResetProcessState();
}
BENCHMARK(BM_200AgentsChaseAMovingTarget)->Iterations(3000);

}  // namespace
}  // namespace mm

BENCHMARK_MAIN();
