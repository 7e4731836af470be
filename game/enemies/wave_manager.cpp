/*
 * OnStart reports incomplete entries and opens the first wave; after that OnFrame does the work.
 * Each frame it drops the handles of soldiers that are gone, sends at most one soldier per entry,
 * and moves on when no entry has anyone left to send or alive. Progress within a wave lives in
 * entries_, which runs parallel to the wave's own arrays and is rebuilt by BeginWave. Once
 * stopped_ is set, nothing more is sent and the waves stand still.
 */
#include "game/enemies/wave_manager.h"

#include <algorithm>
#include <string>

#include "game/enemies/npc_attack.h"
#include "game/enemies/soldier_ai.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace mm {

// The arrays may differ in length, so k is checked against each before its element is read.
// Counting and sending both use this test and so agree on which entries to skip.
bool WaveManager::EntryIsWhole(const MultiDimensionalInt& wave, size_t k) {
  return k < wave.NpcCounts.size() && k < wave.NpcLoads.size() && k < wave.NpcDelay.size() &&
         k < wave.NpcTypes.size() && wave.NpcTypes[k] && wave.NpcCounts[k] > 0 && wave.NpcLoads[k] > 0;
}

int WaveManager::SoldiersInAllWaves() const {
  int n = 0;
  for (const MultiDimensionalInt& wave : waves)
    for (size_t k = 0; k < wave.NpcCounts.size(); ++k)
      if (EntryIsWhole(wave, k)) n += wave.NpcCounts[k];
  return n;
}

int WaveManager::AliveCount() const {
  int n = 0;
  for (const Entry& e : entries_)
    for (const auto& soldier : e.alive) n += soldier.Get() != nullptr;
  return n;
}

void WaveManager::OnStart() {
  for (size_t w = 0; w < waves.size(); ++w)
    for (size_t k = 0; k < waves[w].NpcCounts.size(); ++k)
      if (!EntryIsWhole(waves[w], k))
        Log::Error("WaveManager: " + object().Path() + " wave " + std::to_string(w + 1) + " entry " +
                   std::to_string(k + 1) + " lacks a type, a count, a load or a delay; it sends nobody");
  if (transform().ChildCount() == 0 && !waves.empty()) {
    Log::Error("WaveManager: " + object().Path() + " has no spawn points; no soldiers sent");
    stopped_ = true;
  }
  waveStartsAt_ = Time::Now();
  BeginWave();
}

void WaveManager::BeginWave() {
  entries_.clear();
  if (!Finished())
    entries_.resize(waves[static_cast<size_t>(currentWave)].NpcCounts.size(), Entry{0, waveStartsAt_, {}});
}

void WaveManager::OnFrame() {
  if (stopped_ || Finished()) return;
  const float now = Time::Now();
  if (now < waveStartsAt_) return;
  const MultiDimensionalInt& wave = waves[static_cast<size_t>(currentWave)];
  bool over = true;
  for (size_t k = 0; k < entries_.size(); ++k) {
    Entry& e = entries_[k];
    // Clearing the fallen first frees their places under the load for this same frame.
    std::erase_if(e.alive, [](const Handle<Object>& s) { return s.Get() == nullptr; });
    if (!EntryIsWhole(wave, k)) continue;
    if (e.sent < wave.NpcCounts[k] || !e.alive.empty()) over = false;
    // With a count of 5, a load of 2 and a delay of 3, soldiers go at 0 s and 3 s; the third waits
    // for one to fall, then goes at once if 6 s have passed.
    if (e.sent >= wave.NpcCounts[k] || static_cast<int>(e.alive.size()) >= wave.NpcLoads[k] || now < e.nextAt) continue;
    Handle<Object> soldier = Send(wave.NpcTypes[k]);
    if (!soldier) return;
    e.alive.push_back(std::move(soldier));
    ++e.sent;
    e.nextAt = now + std::max(0.0f, wave.NpcDelay[k]);
  }
  if (!over) return;
  ++currentWave;
  // A wave that had nobody to send gives no breather.
  const bool sentAny = std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.sent > 0; });
  waveStartsAt_ = now + (sentAny ? timeBetweenWaves : 0);
  // This empties entries_, so sentAny has to be worked out first.
  BeginWave();
}

Handle<Object> WaveManager::Send(const TemplateRef& type) {
  // OnStart stops the waves when there are no children, which keeps this divisor above zero. With
  // 3 points the soldiers go to 0, 1, 2, 0, and the turn carries on from one wave to the next.
  const Transform* point = transform().Child(nextPoint_ % transform().ChildCount());
  ++nextPoint_;
  Handle<Object> sent = Engine::Get().Instantiate(type, point->position(), point->rotation());
  Object* soldier = sent.Get();
  if (!soldier) {
    Log::Error("WaveManager: " + object().Path() + " could not send a soldier; no more sent");
    stopped_ = true;
    return {};
  }
  ++sent_;
  // Numbered in the order they come, so each can be told apart ("Soldier1", "Soldier2", ...).
  soldier->SetName(soldier->name() + std::to_string(sent_));
  // These overwrite what the template carries; a type without the component is sent as it is.
  if (auto* attack = soldier->GetComponent<NPCAttack>()) {
    attack->accuracy = accuracy;
    attack->damage = damage;
  }
  if (auto* mind = soldier->GetComponent<SoldierAI>()) mind->reactionTime = reactionTime;
  return sent;
}

MM_REGISTER(WaveManager) {
  type.Field("waves", &WaveManager::waves);
  type.Field("timeBetweenWaves", &WaveManager::timeBetweenWaves, {0, 3600, "s"});
  type.Field("accuracy", &WaveManager::accuracy, {0, 1, "of the shots at the sure distance"});
  type.Field("damage", &WaveManager::damage, {0, 10000, "hit points a shot"});
  type.Field("reactionTime", &WaveManager::reactionTime, {0, 60, "s"});
  type.Field("currentWave", &WaveManager::currentWave);
}

}  // namespace mm
