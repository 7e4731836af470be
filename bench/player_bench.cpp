// One frame of the first-person player: input, walker, look, camera follow and kick, view bob and iron
// sights, with the physics they step. The player walks a circle (forward, turning at full look), on flat
// ground and across a washboard of 0.25 m steps, so every frame is a walking frame; and the heap
// allocations of a steady frame, which should be none: with the footsteps heard, each footstep's new voice
// costs the sound backend one, so they are counted with the footsteps silenced as well.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench/allocation_counter.h"
#include "game/body/smooth_mouse_look.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"

namespace mm {
namespace {

using nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;

json Box(const std::string& name, float x, float y, float z, float sx, float sy, float sz) {
  return {{"name", name}, {"position", {x, y, z}}, {"components", json::array({{{"type", "BoxCollider"}, {"size", {sx, sy, sz}}}})}};
}

// The player circles about the origin, about 1.5 m out.
void Start(bool steps, bool footsteps = true) {
  ResetProcessState();
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  json player = {{"template", "FPS Player"}};
  if (!footsteps)
    player["overrides"] = json::array(
        {{{"object", "FPS Player"}, {"component", "VerticalBob"}, {"fields", {{"footstepSound", nullptr}}}}});
  json objects = json::array({Box("Floor", 0, -0.5f, 0, 100, 1, 100), player});
  if (steps)
    for (int i = -4; i <= 4; i += 2) objects.push_back(Box("Step" + std::to_string(i), static_cast<float>(i), 0.125f, 0, 1, 0.25f, 12));
  Engine& engine = Engine::Get();
  engine.LoadSceneFromJson("GamePlay", {{"objects", objects}}, "bench");
  engine.Find("/FPS Main/FPS Player")->transform().SetPosition({0, 1.65f, -1.5f});
  engine.Find("/FPS Main/FPS Camera")->transform().SetRotation(Quat::Euler(0, 90, 0));
  engine.Find("/FPS Main/FPS Camera")->GetComponent<SmoothMouseLook>()->SetEnabled(true);
  Input::SetButton("Forward", true);
  for (const char* axis : {"Horizontal", "Vertical", "Vertical1"}) VirtualInput::SetAxis(axis, 0, 1000);
  VirtualInput::SetAxis("Horizontal1", 1, 1000);
  for (int i = 0; i < 120; ++i) engine.Frame(kFrame);
}

void BM_PlayerFrame(benchmark::State& state) {
  Start(state.range(0) != 0);
  for (auto _ : state) Engine::Get().Frame(kFrame);
  state.SetLabel(state.range(0) ? "steps" : "flat");
}
BENCHMARK(BM_PlayerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PlayerFrameAllocations(benchmark::State& state) {
  Start(state.range(0) != 0, state.range(1) != 0);
  bench::MeasureFrames(state, 600, [] { Engine::Get().Frame(kFrame); });
  state.SetLabel(std::string(state.range(0) ? "steps" : "flat") + (state.range(1) ? "" : ", footsteps silenced"));
}
BENCHMARK(BM_PlayerFrameAllocations)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mm

BENCHMARK_MAIN();
