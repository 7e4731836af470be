// The drawer walks every canvas each frame and each touch hit-tests it: their cost on a screen of
// buttons with labels, and how many allocations a walk makes (it should make none).
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label_pass.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"

namespace mm {
namespace {

// A canvas with `count` buttons in rows of 10, each with an image and a text child.
void BuildScreen(int count) {
  ResetProcessState();
  Engine& engine = Engine::Get();
  Object& root = engine.CreateObject("Canvas");
  root.AddComponent<Canvas>()->referenceResolution = {1280, 720};
  for (int i = 0; i < count; ++i) {
    Object& button = engine.CreateObject("Button" + std::to_string(i), &root.transform());
    auto* rt = button.AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = {120, 60};
    rt->anchoredPosition = {static_cast<float>(i % 10) * 128, static_cast<float>(i / 10) * 64};
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    engine.CreateObject("Label", &button.transform()).AddComponent<Text>()->text = "Level";
  }
}

void CountAllocations(benchmark::State& state, long before) {
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void BM_DrawWalk(benchmark::State& state) {
  BuildScreen(static_cast<int>(state.range(0)));
  Canvas::ForEachGraphic([](Graphic&, const ScreenRect&, const Canvas&) {});  // warms the scratch list
  long before = bench::AllocationCount();
  for (auto _ : state) {
    float area = 0;
    Canvas::ForEachGraphic([&](Graphic&, const ScreenRect& r, const Canvas&) { area += r.width * r.height; });
    benchmark::DoNotOptimize(area);
  }
  CountAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
  ResetProcessState();
}
BENCHMARK(BM_DrawWalk)->Arg(15)->Arg(100);

void BM_HitTest(benchmark::State& state) {
  BuildScreen(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(PointerEvents::HitTest({640, 130}));
  ResetProcessState();
}
BENCHMARK(BM_HitTest)->Arg(15)->Arg(100);

void BM_LabelPassFrame(benchmark::State& state) {
  ResetProcessState();
  for (int i = 0; i < 3; ++i) Engine::Get().Frame(1.0f / 60);
  LabelPass::Draw({0, 0, 200, 14}, "16.7 ms (60 fps)");
  long before = bench::AllocationCount();
  for (auto _ : state) {
    Engine::Get().Frame(1.0f / 60);
    LabelPass::Draw({0, 0, 200, 14}, "16.7 ms (60 fps)");
  }
  CountAllocations(state, before);
  ResetProcessState();
}
BENCHMARK(BM_LabelPassFrame);

}  // namespace
}  // namespace mm

BENCHMARK_MAIN();
