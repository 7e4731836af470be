#pragma once
// An event that carries its data, for the game's own code: handlers are a component and one of its
// member functions taking the event. Like the hub's events, a raise calls the handlers in subscription
// order, one added during a raise waits for the next, and a removed component is never called.
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/engine/component.h"

namespace mm {

template <class E>
class TypedEvent {
 public:
  template <class C>
  requires std::is_base_of_v<Component, C>
  void Subscribe(C& target, void (C::*method)(const E&)) {
    entries_.push_back(
        {target.template Self<Component>(), [method](Component& c, const E& e) { (static_cast<C&>(c).*method)(e); }});
  }
  // Every subscription of that component goes.
  void Unsubscribe(const Component& target) {
    for (Entry& entry : entries_)
      if (entry.target.Get() == &target) entry.target.Reset();
    if (raising_ == 0) Compact();
  }
  void Raise(const E& event) {
    ++raising_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      Handle<Component> target = entries_[i].target;
      auto call = entries_[i].call;
      if (Component* c = target.Get()) call(*c, event);
    }
    if (--raising_ == 0) Compact();
  }
  int HandlerCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.target; }));
  }
  void Clear() {
    for (Entry& entry : entries_) entry.target.Reset();
    if (raising_ == 0) Compact();
  }

 private:
  struct Entry {
    Handle<Component> target;
    std::function<void(Component&, const E&)> call;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.target; });
  }

  std::vector<Entry> entries_;
  int raising_ = 0;
};

}  // namespace mm
