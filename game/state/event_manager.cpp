/*
 * Implements synchronous event lists: subscribing appends a handler, raising calls the live ones
 * in order, and unsubscribing takes one out. While a raise runs, entries are only marked as
 * dropped, so the indexes of the running loop stay valid, and the outermost raise erases them at
 * its end. Raise, Unsubscribe and Clear share the nesting counter and the dropped flag for this.
 */
#include "game/state/event_manager.h"

#include <algorithm>

#include "platform/core/process_state.h"
#include "platform/core/trace.h"
#include "platform/engine/object.h"

namespace mm {

EventHandler::EventHandler(Component& target, std::string operation)
    : target_(target.Self<Component>()), operation_(std::move(operation)) {}

// Ordering by owner compares control blocks instead of pointers, so handles to two removed
// components still differ when they came from different instances.
bool EventHandler::operator==(const EventHandler& other) const {
  const auto& a = target_.Weak();
  const auto& b = other.target_.Weak();
  bool sameTarget = !a.owner_before(b) && !b.owner_before(a);
  return sameTarget && method_ == other.method_ && operation_ == other.operation_;
}

bool EventHandler::Call() const {
  Component* target = target_.Get();
  if (!target) return false;
  if (method_)
    (target->*method_)();
  else
    target->Call(operation_);
  return true;
}

void GameEvent::Subscribe(const EventHandler& handler) { entries_.push_back({handler}); }

// Searches from the back and skips entries already dropped, so two calls for a handler listed
// twice take out both, even within one raise.
void GameEvent::Unsubscribe(const EventHandler& handler) {
  auto it = std::find_if(entries_.rbegin(), entries_.rend(),
                         [&](const Entry& e) { return !e.dropped && e.handler == handler; });
  if (it == entries_.rend()) return;
  if (raising_ > 0) {
    it->dropped = true;
    hasDropped_ = true;
  } else {
    // The base of a reverse iterator lies one element further on: for the entry at index 2,
    // it.base() points at 3 and next(it).base() at 2.
    entries_.erase(std::next(it).base());
  }
}

void GameEvent::Raise() {
  if (Trace::Active()) Trace::Emit("event", {{"name", name_}});
  // Counts nesting, because a handler may raise the same event again; only the return to 0 permits
  // erasing entries.
  ++raising_;
  // Indexes, not iterators: a handler may subscribe and grow the list.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].dropped) continue;
    // A copy: the call may grow the list and move its entries.
    EventHandler handler = entries_[i].handler;
    if (!handler.Call()) {
      entries_[i].dropped = true;
      hasDropped_ = true;
    }
  }
  if (--raising_ == 0 && hasDropped_) Compact();
}

int GameEvent::HandlerCount() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dropped; }));
}

void GameEvent::Clear() {
  if (raising_ > 0) {
    for (auto& e : entries_) e.dropped = true;
    hasDropped_ = true;
  } else {
    entries_.clear();
  }
}

void GameEvent::Compact() {
  std::erase_if(entries_, [](const Entry& e) { return e.dropped; });
  hasDropped_ = false;
}

void SubscribeAll(const std::vector<EventBinding>& bindings) {
  for (const auto& b : bindings) b.event.Subscribe(b.handler);
}

void UnsubscribeAll(const std::vector<EventBinding>& bindings) {
  for (const auto& b : bindings) b.event.Unsubscribe(b.handler);
}

const std::vector<GameEvent*>& EventManager::All() {
  static const std::vector<GameEvent*> all = {
      &FirePressed, &FireReleased, &ZoomPressed, &ZoomReleased, &GunChangePressed, &GunChangeReleased,
      &RunPressed, &RunReleased, &PlayerHealth, &AmmoCount, &Reload, &ZoomValueChange, &JumpPressed,
      &JumpUnPressed, &GamePaused, &GameFailed, &GameCompleted, &Restart, &Resume, &Next, &Home, &OK,
      &AlertMessageShow, &NextGun, &PrevGun, &PistolsSelect, &SniperSelect, &RiflesSelect, &NextWeaponSelection,
      &Back, &buyClick, &MoreApps, &RateUs, &Yes, &No, &Exit};
  return all;
}

namespace {
// Drops the subscriptions of every listed event on a process reset; an event left out of All()
// would keep its handlers.
const bool kRegistered = ProcessState::OnReset([] {
  for (GameEvent* e : EventManager::All()) e->Clear();
});
}  // namespace

}  // namespace mm
