// A frame of sound upkeep with many playing sources: time advances, settings and positions reach the backend.
#include <benchmark/benchmark.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

namespace mm {
namespace {

void BM_AudioFrame(benchmark::State& state) {
  ResetProcessState();
  Engine& engine = Engine::Get();
  engine.CreateObject("Main Camera").AddComponent<AudioListener>();
  PcmSound pcm;
  pcm.samples.assign(22050, 1000);
  auto clip = std::make_shared<const AudioClip>("tone", pcm);
  for (int i = 0; i < state.range(0); ++i) {
    auto* source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->spatialBlend = 1;
    source->Play();
  }
  for (auto _ : state) engine.Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ResetProcessState();
}
BENCHMARK(BM_AudioFrame)->Arg(10)->Arg(200);

}  // namespace
}  // namespace mm

BENCHMARK_MAIN();
