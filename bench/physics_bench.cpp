// Rays against a level of colliders, and physics steps with many resting and moving bodies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/step_times.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace mm {
namespace {

// Times raycasts through a random field of boxes, and physics steps over a range of resting
// bottles and moving animals. The step benchmarks build the range, let the bottles fall asleep
// untimed, then time single steps, one of them shooting bottles over whenever all are asleep. They
// call the physics world directly with this fixed step instead of running engine frames. One step
// counter runs on from settling into measuring, so the animals' paths continue without a jump.
constexpr float kStep = 0.02f;

// Returns the box still inactive, so the caller can add more components first; it takes part only
// after the caller's SetActive(true).
Object& MakeBox(const char* name, Vec3 position, Vec3 size, int layer = 0) {
  Object& o = Engine::Get().CreateObject(name);
  o.SetActive(false);
  o.SetLayer(layer);
  o.transform().SetPosition(position);
  o.AddComponent<BoxCollider>()->size = size;
  return o;
}

// About 2,000 crates and walls on four layers over a ground; 50 m rays from random points, skipping layer 3.
void BM_Raycast50mAmong2000Colliders(benchmark::State& state) {
  ResetProcessState();
  // The fixed seed gives the same crates and rays on each run, so results can be compared.
  Random rng(7);
  MakeBox("Ground", {0, -0.5f, 0}, {400, 1, 400}).SetActive(true);
  for (int i = 0; i < 2000; ++i) {
    Vec3 p{rng.Range(-200.0f, 200.0f), rng.Range(0.0f, 4.0f), rng.Range(-200.0f, 200.0f)};
    Vec3 size{rng.Range(0.3f, 3.0f), rng.Range(0.3f, 3.0f), rng.Range(0.3f, 3.0f)};
    MakeBox("Crate", p, size, i % 4).SetActive(true);
  }
  std::vector<std::pair<Vec3, Vec3>> rays;
  for (int i = 0; i < 1024; ++i) {
    Vec3 from{rng.Range(-200.0f, 200.0f), rng.Range(0.5f, 3.0f), rng.Range(-200.0f, 200.0f)};
    Vec3 dir{rng.Range(-1.0f, 1.0f), rng.Range(-0.1f, 0.05f), rng.Range(-1.0f, 1.0f)};
    rays.emplace_back(from, dir);
  }
  // Crates take layers 0 to 3 in turn, so the mask leaves out 500 of the 2000.
  unsigned mask = Physics::kAllLayers & ~Physics::LayerBit(3);
  size_t i = 0, hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    // The 1024 rays are reused in a cycle: the mask with 1023 wraps the index and works only while
    // their number is a power of two. Meanwhile i keeps counting the rays cast, which the hit
    // share divides by.
    auto& [from, dir] = rays[i++ & 1023];
    hits += Physics::Raycast(from, dir, hit, 50, mask);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(i);
  ResetProcessState();
}
BENCHMARK(BM_Raycast50mAmong2000Colliders);

// Plain pointers to components of the engine's objects, to be used only until the process state is
// reset.
struct ShootingRange {
  std::vector<Rigidbody*> bottles;
  std::vector<Transform*> animals;
};

// 500 bottles resting on a ground, 200 kinematic animals walking circles away from them.
ShootingRange BuildRange() {
  ResetProcessState();
  ShootingRange r;
  MakeBox("Ground", {0, -0.5f, 0}, {200, 1, 200}).SetActive(true);
  for (int i = 0; i < 500; ++i) {
    // Centre height 0.2 is half the bottle's 0.4, so it starts standing on the ground's top at y =
    // 0. The body is added before activation.
    Object& b =
        MakeBox("Bottle", {static_cast<float>(i % 25) - 12, 0.2f, static_cast<float>(i / 25) - 10}, {0.2f, 0.4f, 0.2f});
    r.bottles.push_back(b.AddComponent<Rigidbody>());
    b.SetActive(true);
  }
  for (int i = 0; i < 200; ++i) {
    Object& a = Engine::Get().CreateObject("Animal");
    a.SetActive(false);
    a.SetLayer(13);
    a.transform().SetPosition({40.0f + static_cast<float>(i % 20) * 3, 1, static_cast<float>(i / 20) * 3});
    a.AddComponent<CapsuleCollider>();
    a.AddComponent<Rigidbody>()->isKinematic = true;
    a.SetActive(true);
    r.animals.push_back(&a.transform());
  }
  return r;
}

// Places each animal on a 1 m circle about its grid spot, computed from the step number so that no
// error builds up. The spots repeat the formula in BuildRange, so change both together. The index
// shifts the phase, which keeps the animals from moving in unison.
void MoveAnimals(ShootingRange& r, int step) {
  float t = static_cast<float>(step) * kStep;
  for (size_t i = 0; i < r.animals.size(); ++i) {
    float a = t + static_cast<float>(i);
    r.animals[i]->SetPosition(
        {40.0f + static_cast<float>(i % 20) * 3 + std::cos(a), 1, static_cast<float>(i / 20) * 3 + std::sin(a)});
  }
}

bool AllAsleep(const ShootingRange& r) {
  return std::all_of(r.bottles.begin(), r.bottles.end(), [](Rigidbody* b) { return b->IsSleeping(); });
}

// Moving the animals belongs to the step, so its cost is in the measured times too.
void Step(ShootingRange& r, int& step) {
  MoveAnimals(r, step++);
  PhysicsWorld::Get().OnPhysicsStep(kStep);
}

// Steps until every bottle sleeps (20 s at most).
void Settle(ShootingRange& r, int& step) {
  // The limit is 1000 steps of 0.02 s; when it runs out, the benchmark goes on with bottles still
  // awake.
  for (int start = step; !AllAsleep(r) && step - start < 1000;) Step(r, step);
}

void BM_Step500RestingBottles200MovingAnimals(benchmark::State& state) {
  ShootingRange r = BuildRange();
  int step = 0;
  Settle(r, step);
  bench::StepTimes times;
  for (auto _ : state) times.Measure([&] { Step(r, step); });
  times.Report(state);
  ResetProcessState();
}
BENCHMARK(BM_Step500RestingBottles200MovingAnimals);

void Shoot50(ShootingRange& r) {
  // Takes bottles 0, 10, up to 490, the same 50 at each shot. The push acts 0.2 m above the
  // centre, the top of a standing bottle, so it tips the bottle as well as sliding it.
  for (size_t i = 0; i < 500; i += 10) {
    Vec3 top = r.bottles[i]->transform().position() + Vec3{0, 0.2f, 0};
    r.bottles[i]->AddForceAtPosition({0, 0, 1}, top, ForceMode::Impulse);
  }
}

// Steps while 50 bottles are knocked over, again and again: each time all sleep, another shot comes.
// asleep_after_s is the longest time from a shot until every bottle slept again; lying_bottles counts those
// knocked over at the end.
void BM_StepAfterShotKnocks50Over(benchmark::State& state) {
  ShootingRange r = BuildRange();
  int step = 0;
  Settle(r, step);
  bench::StepTimes times;
  int shotAt = -1, shots = 0;
  double longestSettle = 0;
  for (auto _ : state) {
    if (AllAsleep(r)) {
      // Skipped before the first shot, when shotAt is still -1. A shot at step 300 with all asleep
      // at step 450 gives 150 * 0.02 = 3 s. A last shot that has not settled when the run ends is
      // not counted.
      if (shotAt >= 0) longestSettle = std::max(longestSettle, (step - shotAt) * static_cast<double>(kStep));
      Shoot50(r);
      shotAt = step;
      ++shots;
    }
    times.Measure([&] { Step(r, step); });
  }
  times.Report(state);
  state.counters["shots"] = shots;
  state.counters["asleep_after_s"] = longestSettle;
  // A dot product under 0.5 means the bottle leans more than 60 degrees from upright.
  state.counters["lying_bottles"] = static_cast<double>(std::count_if(
      r.bottles.begin(), r.bottles.end(), [](Rigidbody* b) { return Dot(b->transform().up(), Vec3::Up()) < 0.5f; }));
  ResetProcessState();
}
BENCHMARK(BM_StepAfterShotKnocks50Over)->Iterations(2000);

}  // namespace
}  // namespace mm

BENCHMARK_MAIN();
