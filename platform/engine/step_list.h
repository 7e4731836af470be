#pragma once
// Components that take one kind of step (frame, physics, late, labels), sorted by their type's execution
// order, then by creation. Changes made during a pass apply after it.
#include <cstddef>
#include <vector>

namespace mm {

class Component;

class StepList {
 public:
  void Add(Component* c);
  void Remove(Component* c);

  // Calls `step` on each started component of the list.
  template <class F>
  void Run(F&& step);

  // Sorts before `b` in starts and steps.
  static bool Before(const Component& a, const Component& b);

 private:
  struct Entry {
    int order;
    unsigned long long seq;
    Component* c;
  };
  void Merge();
  static bool EntryBefore(const Entry& a, const Entry& b);
  static Entry EntryOf(Component* c);
  static bool Started(const Component& c);

  std::vector<Entry> items_;
  std::vector<Component*> pending_;
  bool iterating_ = false;
  bool holes_ = false;
};

template <class F>
void StepList::Run(F&& step) {
  iterating_ = true;
  const std::size_t n = items_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = items_[i].c;
    if (c && Started(*c)) step(*c);
  }
  iterating_ = false;
  Merge();
}

}  // namespace mm
