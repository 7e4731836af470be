#pragma once
// Components that take one kind of step (frame, physics, late, labels), sorted by their type's execution
// order, then by creation. Changes made during a pass apply after it. A pass hands each run of neighbours
// of one type to that type's own loop, whose steps are direct calls the compiler can inline: a frame of
// many small components costs their work and little besides.
#include <cstddef>
#include <vector>

#include "platform/engine/component.h"

namespace mm {

enum class StepKind { Frame, PhysicsStep, LateFrame, Labels };
inline constexpr int kStepKinds = 4;

// The steps of one kind for `count` components of one type, skipping emptied places and components
// not yet started.
using StepRun = void (*)(Component* const* components, std::size_t count);

class StepList {
 public:
  explicit StepList(StepKind kind) : kind_(kind) {}

  // Components whose type has no step of this list's kind are left out.
  void Add(Component* c);
  void Remove(Component* c);
  void Run();

  // Sorts before `b` in starts and steps.
  static bool Before(const Component& a, const Component& b);

  // The run of type T (the components' own type, as registered) for steps of kind K.
  template <class T, StepKind K>
  static void RunOf(Component* const* components, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = components[i];
      if (!c || !c->started_) continue;
      T& t = *static_cast<T*>(c);
      if constexpr (K == StepKind::Frame)
        t.T::OnFrame();
      else if constexpr (K == StepKind::PhysicsStep)
        t.T::OnPhysicsStep();
      else if constexpr (K == StepKind::LateFrame)
        t.T::OnLateFrame();
      else
        t.T::OnLabels();
    }
  }

 private:
  struct Key {
    int order;
    unsigned long long seq;
  };
  void Merge();
  // Where `c` is or would go.
  std::size_t PlaceOf(const Component& c) const;
  void EraseHoles();

  StepKind kind_;
  // Side by side, one place per component: the pass reads only the components and their runs.
  std::vector<Key> keys_;
  std::vector<Component*> components_;
  std::vector<StepRun> runs_;
  std::vector<Component*> pending_;
  bool iterating_ = false;
  bool holes_ = false;
};

}  // namespace mm
