// Posing animals of primitive parts: one frame of a cross-fade between two clips per animal.
#include <benchmark/benchmark.h>

#include "platform/anim/animation.h"
#include "platform/engine/engine.h"

namespace mm {
namespace {

// Each leg turns from +swing to -swing at 0.3 s and back by 0.6 s, so the loop joins without a
// jump.
AnimationClip Stride(const char* name, float swing) {
  AnimationClip clip{name, 0.6f, WrapMode::Loop, {}};
  for (const char* leg : {"LegFL", "LegFR", "LegBL", "LegBR"})
    clip.curves.push_back(
        {leg, CurveProperty::Rotation, {{0, {swing, 0, 0}}, {0.3f, {-swing, 0, 0}}, {0.6f, {swing, 0, 0}}}});
  clip.curves.push_back(
      {"Head", CurveProperty::Position, {{0, {0, 0.5f, 0.8f}}, {0.3f, {0, 0.6f, 0.8f}}, {0.6f, {0, 0.5f, 0.8f}}}});
  return clip;
}

void BM_AnimalCrossFade(benchmark::State& state) {
  // The function runs again for each size, so animals of an earlier run must be gone first.
  ResetProcessState();
  Engine& engine = Engine::Get();
  std::vector<Animation*> animals;
  for (int i = 0; i < state.range(0); ++i) {
    Object& animal = engine.CreateObject("Animal");
    // The child names match the names in the clips' curves.
    for (const char* part : {"LegFL", "LegFR", "LegBL", "LegBR", "Head"})
      engine.CreateObject(part, &animal.transform());
    auto* anim = animal.AddComponent<Animation>();
    anim->AddClip(Stride("walk", 15));
    anim->AddClip(Stride("run", 35));
    anim->Play("walk");
    anim->CrossFade("run", 1e9f);  // stays mid-fade: both clips blend every frame
    animals.push_back(anim);
  }
  // Advances the animations directly instead of running engine frames, which keeps other per-frame
  // work out of the timing.
  for (auto _ : state)
    for (Animation* a : animals) a->Advance(1.0f / 60);
  // Counts one item per animal posed, so the rates for 10 and 100 animals compare directly.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ResetProcessState();
}
BENCHMARK(BM_AnimalCrossFade)->Arg(10)->Arg(100);

}  // namespace
}  // namespace mm

BENCHMARK_MAIN();
