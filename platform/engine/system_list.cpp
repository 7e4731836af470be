/*
 * Keeps the systems sorted by phase and, on each insert or erase, shifts the index every running
 * ForEach holds, so the list can change under a pass.
 */
#include "platform/engine/system_list.h"

#include <algorithm>

namespace mm {

void SystemList::Add(EngineSystem* system, SystemPhase phase) {
  if (std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.system == system; })) return;
  // upper_bound places a system behind those already in its phase, so equal phases run in the
  // order they were added.
  auto at = std::upper_bound(entries_.begin(), entries_.end(), phase,
                             [](SystemPhase p, const Entry& e) { return p < e.phase; });
  const std::ptrdiff_t index = at - entries_.begin();
  entries_.insert(at, {phase, system});
  // An insert at or before a pass's position pushes the current system on: a pass at 2 with an
  // insert at 1 moves to 3, so that system is not called twice.
  for (std::ptrdiff_t* pass : passes_)
    if (index <= *pass) ++*pass;
}

void SystemList::Remove(EngineSystem* system) {
  auto at = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.system == system; });
  if (at == entries_.end()) return;
  const std::ptrdiff_t index = at - entries_.begin();
  entries_.erase(at);
  // Removing the current system also steps back, so the loop's ++i lands on its successor; at
  // index 0 the position becomes -1, hence the signed type.
  for (std::ptrdiff_t* pass : passes_)
    if (index <= *pass) --*pass;
}

}  // namespace mm
