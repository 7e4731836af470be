/*
 * Places enemies one by one at the children of the level's spawn object. OnStart sends the first
 * wave and OnFrame answers reinforcement calls; both go through Spawn, which makes the checks.
 * `counter` is both the number sent and the index of the next spawn point. The first failed check
 * sets `stopped_`, which ends spawning for good, so an error is logged once and not every frame.
 */
#include "game/enemies/enemy_spawning.h"

#include <string>

#include "game/state/constants.h"
#include "game/state/level_session.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"

namespace mm {
namespace {

constexpr int kFirstWave = 4;

}  // namespace

bool EnemySpawning::ServesThisMode() const { return mode.empty() || mode == Constants::ModeSelected; }

void EnemySpawning::OnStart() {
  if (!ServesThisMode()) return;
  // Ends because each Spawn either raises `counter` or returns false.
  while (counter < kFirstWave && !stopped_) {
    r = Random::Global().Range(0, 2);
    if (!Spawn(r)) return;
  }
}

void EnemySpawning::OnFrame() {
  // The mode is tested first, so a spawner of another mode never takes the call.
  if (!ServesThisMode() || !LevelSession::TakeReinforcementCall()) return;
  if (counter >= Constants::totalEnemies || stopped_) return;
  i = Random::Global().Range(0, static_cast<int>(enemyTemplates.size()));
  Spawn(i);
}

Object* EnemySpawning::SpawnObject() {
  const int level = Constants::level;
  if (level < 1 || level > static_cast<int>(LevelBaseEnemies.size())) {
    Log::Error("EnemySpawning: no spawn object for level " + std::to_string(level) + " (levels 1 to " +
               std::to_string(LevelBaseEnemies.size()) + "); no enemies sent");
    stopped_ = true;
    return nullptr;
  }
  // Levels count from 1: level 3 uses entry 2. An empty entry gives null, and Spawn then stops
  // without a log line.
  return LevelBaseEnemies[static_cast<size_t>(level - 1)].Get();
}

bool EnemySpawning::Spawn(int templateIndex) {
  Object* points = SpawnObject();
  if (!points) {
    stopped_ = true;
    return false;
  }
  // Points are not reused: with six children, the seventh enemy stops the spawner.
  if (counter < 0 || counter >= points->transform().ChildCount()) {
    Log::Error("EnemySpawning: " + points->Path() + " has no spawn point " + std::to_string(counter) +
               "; no more enemies sent");
    stopped_ = true;
    return false;
  }
  if (templateIndex < 0 || templateIndex >= static_cast<int>(enemyTemplates.size())) {
    Log::Error("EnemySpawning: no enemy template " + std::to_string(templateIndex) + " (" +
               std::to_string(enemyTemplates.size()) + " given); no more enemies sent");
    stopped_ = true;
    return false;
  }
  const Vec3 at = points->transform().Child(counter)->position();
  Engine::Get().Instantiate(enemyTemplates[static_cast<size_t>(templateIndex)], at, Quat::Identity());
  ++counter;
  return true;
}

MM_REGISTER(EnemySpawning) {
  type.Field("LevelBaseEnemies", &EnemySpawning::LevelBaseEnemies);
  type.Field("enemyTemplates", &EnemySpawning::enemyTemplates);
  type.Field("counter", &EnemySpawning::counter);
  type.Field("r", &EnemySpawning::r);
  type.Field("i", &EnemySpawning::i);
  type.Field("mode", &EnemySpawning::mode);
}

}  // namespace mm
