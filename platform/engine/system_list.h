#pragma once
// The engine's systems in phase order. A system may add or remove systems from inside a hook, also
// while another pass runs further up the stack: a removed system is not called again, and an added one
// is called in the passes under way when its place comes after the system being called.
#include <cstddef>
#include <vector>

#include "platform/engine/engine_system.h"

namespace mm {

class SystemList {
 public:
  void Add(EngineSystem* system, SystemPhase phase);
  void Remove(EngineSystem* system);

  // Calls `hook` on each system in phase order; allocates nothing.
  template <class F>
  void ForEach(F&& hook) {
    std::ptrdiff_t i = 0;
    passes_.push_back(&i);
    for (; i < static_cast<std::ptrdiff_t>(entries_.size()); ++i) hook(*entries_[static_cast<std::size_t>(i)].system);
    passes_.pop_back();
  }

 private:
  struct Entry {
    SystemPhase phase;
    EngineSystem* system;
  };
  std::vector<Entry> entries_;
  // The position of each pass under way, moved when an entry is added or removed before it.
  std::vector<std::ptrdiff_t*> passes_;
};

}  // namespace mm
