// A busy level: 8 animals chasing the player over the navigation mesh, 10 soldiers fighting it, and 200
// animals idling further off, with their components, navigation, animation and physics in each frame.
// The player walks a wide circle and cannot be hurt, so the chase and the fight go on; the chasers
// follow without an attack volume, so they never stop to bite. Timed per frame in this thread's CPU
// time (median and 99th percentile), and the heap allocations of steady frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/allocation_counter.h"
#include "bench/step_times.h"
#include "game/body/fps_player.h"
#include "game/body/smooth_mouse_look.h"
#include "game/enemies/npc_attack.h"
#include "platform/core/log.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/input/virtual_input.h"

namespace mm {
namespace {

using nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;

json Placed(const char* templ, float x, float z, float yaw, json overrides = json::array()) {
  json o = {{"template", templ}, {"position", {x, 0, z}}, {"rotation", {0, yaw, 0}}};
  if (!overrides.empty()) o["overrides"] = overrides;
  return o;
}

// The chasers follow from the start, with no attack volume to stop them.
json Chaser(int i) {
  const char* kinds[] = {"Wolf", "Lion", "Cheetah", "Bear"};
  json o = Placed(kinds[i % 4], -20.0f + 5.0f * static_cast<float>(i), 30, 180,
                  json::array({{{"component", "AnimalAiCollider"}, {"fields", {{"follow", true}}}},
                               {{"object", "Jaws"}, {"component", "SphereCollider"}, {"enabled", false}}}));
  return o;
}

void Start(int soldiers) {
  ResetProcessState();
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  Log::SetStderr(false);
  json objects = json::array({{{"name", "Floor"}, {"position", {100, -0.5, 100}},
                               {"components", {{{"type", "BoxCollider"}, {"size", {400, 1, 400}}}}}},
                              {{"template", "FPS Player"}},
                              {{"template", "HitDirection"}},
                              {{"template", "SoundManager"}}});
  for (int i = 0; i < 8; ++i) objects.push_back(Chaser(i));
  for (int i = 0; i < soldiers; ++i) {
    const float a = static_cast<float>(i) * 0.6f;
    objects.push_back(Placed("Soldier", 22 * std::sin(a), 22 * std::cos(a), 180 + a * 57.3f));
    objects.push_back({{"name", "Crate" + std::to_string(i)}, {"tag", "Cover"}, {"position", {17 * std::sin(a), 0.55, 17 * std::cos(a)}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {1.2, 1.1, 1.2}}}}}});
  }
  const char* idle[] = {"Fox", "Deer", "Hippopotamus", "Gorilla", "Bear"};
  for (int i = 0; i < 200; ++i)
    objects.push_back(Placed(idle[i % 5], 120 + 8.0f * static_cast<float>(i % 20), 120 + 8.0f * static_cast<float>(i / 20), 0));
  Engine& engine = Engine::Get();
  engine.LoadSceneFromJson("GamePlay", {{"objects", objects}}, "bench");
  auto* player = engine.Find("/FPS Main/FPS Player");
  player->GetComponent<FPSPlayer>()->invulnerable = true;
  engine.Find("/FPS Main/FPS Camera")->GetComponent<SmoothMouseLook>()->SetEnabled(true);
  // Still sticks, as the level's on-screen sticks feed them.
  for (const char* axis : {"Horizontal", "Vertical", "Horizontal1", "Vertical1"}) VirtualInput::SetAxis(axis, 0, 1000);
  for (int i = 0; i < 240; ++i) engine.Frame(kFrame);
}

// The player goes round a circle of 6 m at 3 m/s.
void Frame(int frame) {
  const float a = static_cast<float>(frame) * kFrame * 0.5f;
  Engine& engine = Engine::Get();
  engine.Find("/FPS Main/FPS Player")->transform().SetPosition({6 * std::sin(a), 1.65f, 6 * std::cos(a)});
  engine.Frame(kFrame);
}

// How far the first chaser went, a check that the chase is on.
Vec3 FirstChaser() { return Engine::Get().Find("Wolf")->transform().position(); }

// Shots the soldiers have fired, a check that the fight is on.
int SoldierShots() {
  int n = 0;
  for (const NPCAttack* rifle : FindComponents<NPCAttack>()) n += rifle->shotsFired;
  return n;
}

void BM_BusyLevelFrame(benchmark::State& state) {
  Start(static_cast<int>(state.range(0)));
  bench::StepTimes times;
  int frame = 0;
  float run = 0;
  for (auto _ : state) {
    const Vec3 before = FirstChaser();
    times.Measure([&] { Frame(frame++); });
    run += Distance(before, FirstChaser());
  }
  times.Report(state);
  const float seconds = static_cast<float>(frame) * kFrame;
  state.counters["chaser_m_per_s"] = run / seconds;
  state.counters["soldier_shots_per_s"] = static_cast<float>(SoldierShots()) / seconds;
  state.SetLabel(std::to_string(state.range(0)) + " soldiers, 8 chasing, 200 idle");
}
BENCHMARK(BM_BusyLevelFrame)->Arg(0)->Arg(10)->Iterations(1200)->Unit(benchmark::kMillisecond);

void BM_BusyLevelFrameAllocations(benchmark::State& state) {
  Start(static_cast<int>(state.range(0)));
  int frame = 0;
  bench::MeasureFrames(state, 600, [&] { Frame(frame++); });
}
BENCHMARK(BM_BusyLevelFrameAllocations)->Arg(0)->Arg(10)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mm

BENCHMARK_MAIN();
