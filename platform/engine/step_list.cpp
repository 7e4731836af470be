/*
 * Keeps components in three parallel arrays sorted by execution order, then creation, and steps
 * them in one pass. Outside a pass, adding and removing change all three arrays at the place a
 * binary search finds. During a pass their size is fixed: an added component waits in pending_, a
 * removed one leaves a null. The pass ends by dropping the nulls, then inserting the pending ones.
 */
#include "platform/engine/step_list.h"

#include <algorithm>

#include "platform/engine/type_registry.h"

namespace mm {

bool StepList::Before(const Component& a, const Component& b) {
  return a.type().order != b.type().order ? a.type().order < b.type().order : a.seq_ < b.seq_;
}

// An emptied place keeps its key, so the search also works during a pass. It relies on a
// component's order and seq_ staying the same while it is listed.
std::size_t StepList::PlaceOf(const Component& c) const {
  const Key key{c.type().order, c.seq_};
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key, [](const Key& a, const Key& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });
  return static_cast<std::size_t>(it - keys_.begin());
}

void StepList::Add(Component* c) {
  const StepRun run = c->type().steps[static_cast<int>(kind_)];
  if (!run) return;
  if (iterating_) {
    pending_.push_back(c);
    return;
  }
  const std::size_t at = PlaceOf(*c);
  const auto offset = static_cast<std::ptrdiff_t>(at);
  keys_.insert(keys_.begin() + offset, Key{c->type().order, c->seq_});
  components_.insert(components_.begin() + offset, c);
  runs_.insert(runs_.begin() + offset, run);
}

void StepList::Remove(Component* c) {
  if (!c->type().steps[static_cast<int>(kind_)]) return;
  // Added and removed again within one pass: it has no new place in the arrays yet, so dropping
  // the pending entry is enough.
  if (auto p = std::find(pending_.begin(), pending_.end(), c); p != pending_.end()) {
    pending_.erase(p);
    return;
  }
  const std::size_t at = PlaceOf(*c);
  if (at == components_.size() || components_[at] != c) return;
  if (iterating_) {
    components_[at] = nullptr;
    holes_ = true;
    return;
  }
  const auto offset = static_cast<std::ptrdiff_t>(at);
  keys_.erase(keys_.begin() + offset);
  components_.erase(components_.begin() + offset);
  runs_.erase(runs_.begin() + offset);
}

void StepList::Run() {
  iterating_ = true;
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n;) {
    // Only neighbours are grouped, which keeps the sort order: runs A A B A make three calls, with
    // counts 2, 1 and 1.
    const StepRun run = runs_[i];
    std::size_t end = i + 1;
    while (end < n && runs_[end] == run) ++end;
    run(components_.data() + i, end - i);
    i = end;
  }
  // Cleared before Merge, whose Add calls would otherwise put the components back into pending_.
  iterating_ = false;
  Merge();
}

void StepList::EraseHoles() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (!components_[i]) continue;
    keys_[kept] = keys_[i];
    components_[kept] = components_[i];
    runs_[kept] = runs_[i];
    ++kept;
  }
  keys_.resize(kept);
  components_.resize(kept);
  runs_.resize(kept);
  holes_ = false;
}

void StepList::Merge() {
  if (holes_) EraseHoles();
  if (pending_.empty()) return;
  auto added = std::move(pending_);
  pending_.clear();
  for (Component* c : added) Add(c);
}

}  // namespace mm
