// What a shot costs in a level of 500 colliders: a single ray and a shotgun's eight, each hit going
// through the target rules and leaving its burst and mark (heap allocations per shot after the pools have
// warmed up); and a frame of the level scene with the HUD and a rifle in hand, idle and firing.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "game/ads/ads_manager.h"
#include "game/body/input_control.h"
#include "game/level/time_manager.h"
#include "game/player/player_weapons.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace mm {
namespace {

using nlohmann::json;
constexpr float kFrame = 1.0f / 60.0f;

json Box(const std::string& tag, Vec3 at, Vec3 size) {
  return {{"name", "Box"},
          {"tag", tag},
          {"position", {at.x, at.y, at.z}},
          {"components", {{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}}}};
}

// The player facing a wall 15 m ahead among 499 crates and posts of wood, stone and metal.
json Range() {
  json objects = json::array({Box("Ground", {0, -0.5f, 0}, {400, 1, 400}), {{"template", "FPS Player"}},
                              {{"template", "Weapons"}}, Box("Stone", {0, 2, 15}, {30, 4, 0.5f})});
  const char* tags[] = {"Wood", "Stone", "Metal", "Untagged"};
  for (int i = 0; i < 498; ++i) {
    const float x = static_cast<float>(i % 25) * 3 - 36, z = static_cast<float>(i / 25) * 4 + 20;
    objects.push_back(Box(tags[i % 4], {x, 1, z}, {1, 2, 1}));
  }
  return {{"objects", objects}};
}

void BM_Shot(benchmark::State& state) {
  const bool shotgun = state.range(0) == 1;
  ResetProcessState();
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  Constants::constSelectedGunType = shotgun ? GunType::Rifle : GunType::Pistol;
  Constants::constSelectedGunNumber = shotgun ? 3 : 0;
  if (!Engine::Get().LoadSceneFromJson("GamePlay", Range(), "range.json")) {
    state.SkipWithError("the range did not load");
    return;
  }
  for (int i = 0; i < 30; ++i) Engine::Get().Frame(kFrame);
  WeaponBehavior& weapon = *FindComponent<PlayerWeapons>()->CurrentWeaponBehaviorComponent;
  // Warm-up: every burst and mark of the pools has been used once.
  for (int i = 0; i < 100; ++i) weapon.Fire();
  long allocations = 0, shots = 0;
  for (auto _ : state) {
    weapon.bulletsLeft = 100;
    const long before = bench::AllocationCount();
    weapon.Fire();
    allocations += bench::AllocationCount() - before;
    if (++shots % 50 == 0) {
      state.PauseTiming();
      Engine::Get().Frame(kFrame);  // bursts fly on, sounds end
      state.ResumeTiming();
    }
  }
  state.counters["allocs/shot"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(shots));
  state.SetLabel(shotgun ? "shotgun, 8 projectiles" : "single ray");
  ResetProcessState();
}
BENCHMARK(BM_Shot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Easy level 1 in play with the rifle, its objective closed; firing holds the HUD's fire button.
void BM_HudFrame(benchmark::State& state) {
  const bool firing = state.range(0) == 1;
  ResetProcessState();
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  Prefs::SetInt(AdsManager::kGDPRPolicy, 1);
  Constants::ModeSelected = "easymode";
  Constants::level = 1;
  Constants::constSelectedGunType = GunType::Rifle;
  Constants::constSelectedGunNumber = 0;
  if (!Engine::Get().LoadSceneNow("GamePlay")) {
    state.SkipWithError("GamePlay did not load");
    return;
  }
  Engine::Get().Frame(kFrame);
  Find("TimeManager")->GetComponent<TimeManager>()->timer = 1e9f;
  EventManager::OK.Raise();
  WeaponBehavior& rifle = *FindComponent<PlayerWeapons>()->CurrentWeaponBehaviorComponent;
  rifle.ammo = 1 << 30;
  if (firing) EventManager::FirePressed.Raise();
  for (int i = 0; i < 300; ++i) Engine::Get().Frame(kFrame);
  bench::MeasureFrames(state, 1, [] { Engine::Get().Frame(kFrame); });
  state.SetLabel(firing ? "firing automatic" : "idle");
  ResetProcessState();
}
BENCHMARK(BM_HudFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mm

BENCHMARK_MAIN();
