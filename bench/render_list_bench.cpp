// Collecting the render list of a scene of many primitive parts, as the drawer does every frame.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_list.h"

namespace mm {
namespace {

void BM_CollectRenderList(benchmark::State& state) {
  ResetProcessState();
  Engine& engine = Engine::Get();
  Object& cam = engine.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>();
  for (int i = 0; i < state.range(0); ++i) {
    Object& part = engine.CreateObject("Part");
    part.transform().SetPosition({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
    part.AddComponent<MeshRenderer>()->color.a = i % 5 ? 1.0f : 0.5f;
  }
  RenderList list;
  for (auto _ : state) {
    CollectRenderList(list);
    benchmark::DoNotOptimize(list.opaque.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ResetProcessState();
}
BENCHMARK(BM_CollectRenderList)->Arg(100)->Arg(1000)->Arg(5000);

}  // namespace
}  // namespace mm

BENCHMARK_MAIN();
