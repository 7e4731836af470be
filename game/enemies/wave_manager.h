#pragma once
// Sends a level's soldiers in waves from the spawn points that are its object's children, in turn. In a
// wave each entry k sends NpcCounts[k] copies of NpcTypes[k], at most NpcLoads[k] of them alive at once,
// NpcDelay[k] seconds apart; the next wave comes timeBetweenWaves after the last soldier of a wave has
// fallen. How good the soldiers are is the level's: their accuracy, the damage of a hit and how long they
// take to react. Every soldier the waves will send is one of the level's targets.
#include <vector>

#include "game/enemies/multi_dimensional_int.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Object;

class WaveManager : public Component {
 public:
  std::vector<MultiDimensionalInt> waves;
  float timeBetweenWaves = 5;
  // ---- the level's difficulty, handed to every soldier sent
  float accuracy = 0.6f;
  float damage = 8;
  float reactionTime = 0.7f;
  // The wave in play; waves.size() once every wave is over.
  int currentWave = 0;

  // Soldiers the waves send in all: the level counts them among its targets before they come.
  int SoldiersInAllWaves() const;
  int AliveCount() const;
  int SentCount() const { return sent_; }
  bool Finished() const { return currentWave >= static_cast<int>(waves.size()); }

  void OnStart() override;
  void OnFrame() override;

 private:
  struct Entry {
    int sent = 0;
    float nextAt = 0;
    std::vector<Handle<Object>> alive;
  };
  void BeginWave();
  // A copy of the type at the next spawn point, with the level's difficulty; empty (and no more sent)
  // when it cannot be made.
  Handle<Object> Send(const TemplateRef& type);
  static bool EntryIsWhole(const MultiDimensionalInt& wave, size_t k);

  std::vector<Entry> entries_;
  float waveStartsAt_ = 0;
  int nextPoint_ = 0;
  int sent_ = 0;
  bool stopped_ = false;
};

}  // namespace mm
