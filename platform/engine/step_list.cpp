/*
 * Keeps components sorted by type order, then by creation number, and holds the list still while
 * Run walks it. During a pass, additions wait in pending_ and removals leave null holes; Merge
 * applies both afterwards.
 */
#include "platform/engine/step_list.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/type_registry.h"

namespace mm {

bool StepList::Before(const Component& a, const Component& b) {
  return a.type().order != b.type().order ? a.type().order < b.type().order : a.seq_ < b.seq_;
}

bool StepList::EntryBefore(const Entry& a, const Entry& b) {
  return a.order != b.order ? a.order < b.order : a.seq < b.seq;
}

StepList::Entry StepList::EntryOf(Component* c) { return {c->type().order, c->seq_, c}; }

bool StepList::Started(const Component& c) { return c.started_; }

void StepList::Add(Component* c) {
  if (iterating_) {
    pending_.push_back(c);
    return;
  }
  Entry e = EntryOf(c);
  items_.insert(std::lower_bound(items_.begin(), items_.end(), e, EntryBefore), e);
}

// A component added and removed within one pass never reaches items_.
void StepList::Remove(Component* c) {
  if (auto p = std::find(pending_.begin(), pending_.end(), c); p != pending_.end()) {
    pending_.erase(p);
    return;
  }
  auto it = std::lower_bound(items_.begin(), items_.end(), EntryOf(c), EntryBefore);
  if (it == items_.end() || it->c != c) return;
  if (iterating_) {
    // Erasing here would shift later entries under Run's index and skip one.
    it->c = nullptr;
    holes_ = true;
  } else {
    items_.erase(it);
  }
}

void StepList::Merge() {
  if (holes_) {
    std::erase_if(items_, [](const Entry& e) { return e.c == nullptr; });
    holes_ = false;
  }
  if (pending_.empty()) return;
  auto added = std::move(pending_);
  pending_.clear();
  // Run has cleared iterating_ by now, so Add inserts in order instead of queueing again.
  for (Component* c : added) Add(c);
}

}  // namespace mm
