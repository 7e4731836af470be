// Timed routines and delayed calls of the engine.
#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace mm {

// Runs the routine at once up to its first wait, so the returned id may belong to one that has
// already ended. A refused routine is destroyed along with the parameter that still holds it.
RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  if (owner.IsRemoved() || !owner.object().activeInHierarchy()) {
    Log::Error("routine not started: " + owner.object().Path() + " is inactive");
    return {};
  }
  auto slot = std::make_unique<RoutineSlot>();
  slot->state = std::make_unique<RoutineState>();
  // From here the slot owns the coroutine frame, and FinishSlot destroys it.
  slot->root = routine.Release();
  slot->root.promise().state = slot->state.get();
  slot->state->leaf = slot->root;
  slot->owner = &owner;
  slot->id = RoutineId{nextRoutineId_++};
  ++owner.routines_;
  // Refers to the slot on the heap, not to the vector's entry: the resumed code may start more
  // routines and make routines_ reallocate.
  RoutineSlot& s = *slot;
  routines_.push_back(std::move(slot));
  ResumeSlot(s);
  return s.id;
}

// A list rather than one pointer, because a running routine can start another, which runs inside
// it.
bool Engine::IsRunning(const RoutineSlot& slot) const {
  return std::find(runningRoutines_.begin(), runningRoutines_.end(), &slot) != runningRoutines_.end();
}

void Engine::ResumeSlot(RoutineSlot& slot) {
  runningRoutines_.push_back(&slot);
  // Cleared first, so that only a wait reached during this resume can make the slot ready again.
  slot.state->kind = WaitKind::None;
  slot.state->leaf.resume();
  runningRoutines_.pop_back();
  if (slot.state->done || slot.dead) FinishSlot(slot);
}

// KillSlot has already lowered the owner's count for a slot it marked while running, so the count
// drops here only if the slot is not yet dead. An owner with 1 routine goes to 0 once, not to -1.
void Engine::FinishSlot(RoutineSlot& slot) {
  if (slot.root) {
    slot.root.destroy();
    slot.root = {};
  }
  if (!slot.dead) {
    slot.dead = true;
    --slot.owner->routines_;
  }
  routinesHaveDead_ = true;
}

// A routine that stops itself (or whose object is removed from inside it) ends at its next wait.
void Engine::KillSlot(RoutineSlot& slot) {
  if (!slot.root) return;
  // A coroutine's frame must not be destroyed while it executes, so the slot is only marked and
  // ResumeSlot finishes it after the suspension.
  if (IsRunning(slot)) {
    if (!slot.dead) {
      slot.dead = true;
      --slot.owner->routines_;
    }
    routinesHaveDead_ = true;
    return;
  }
  FinishSlot(slot);
}

void Engine::StopRoutine(RoutineId id) {
  for (auto& slot : routines_)
    if (slot->id == id && !slot->dead) KillSlot(*slot);
}

void Engine::StopRoutines(Component& owner) {
  if (owner.routines_ == 0) return;
  for (auto& slot : routines_)
    if (slot->owner == &owner && !slot->dead) KillSlot(*slot);
}

// The frame test keeps a timed wait from ending in the frame it began, even with 0 seconds.
// Wait(2) at time 10 in frame 100 ends in the first frame after 100 whose time is at least 12.
// Physics waits wake in the physics phase alone.
bool Engine::RoutineReady(const RoutineState& s, WaitKind phase) const {
  if (phase == WaitKind::PhysicsStep) return s.kind == WaitKind::PhysicsStep;
  switch (s.kind) {
    case WaitKind::Frame: return clock_.frame > s.frame;
    case WaitKind::GameTime: return clock_.frame > s.frame && clock_.now >= s.until;
    case WaitKind::RealTime: return clock_.frame > s.frame && clock_.unscaledNow >= s.until;
    case WaitKind::Until: return s.predicate();
    default: return false;
  }
}

void Engine::TickRoutines(WaitKind phase) {
  // Routines started during this pass have already run to their first wait, so the count taken
  // here leaves them out.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineSlot& slot = *routines_[i];
    if (slot.dead || !slot.root) continue;
    if (RoutineReady(*slot.state, phase)) ResumeSlot(slot);
  }
  // Erasing while a routine is on the stack could free the slot that ResumeSlot still uses.
  if (runningRoutines_.empty()) CompactRoutines();
}

void Engine::CompactRoutines() {
  if (!routinesHaveDead_) return;
  std::erase_if(routines_, [](const std::unique_ptr<RoutineSlot>& s) { return s->dead && !s->root; });
  routinesHaveDead_ = false;
}

void Engine::Invoke(Component& c, std::string_view op, float delay, float rate, Value arg) {
  if (!c.type().FindOp(op)) {
    Log::Error("cannot call " + std::string(op) + " later: " + c.TypeName() + " has no such operation");
    return;
  }
  // The weak reference decides whether the target still lives; the raw pointer only serves
  // comparisons.
  invokes_.push_back({c.weak_from_this(), &c, std::string(op), std::move(arg), clock_.now + delay, rate, clock_.frame});
}

// An empty name cancels every call of the component. Entries are only marked, as RunInvokes may be
// walking the list.
void Engine::CancelInvoke(Component& c, std::string_view op) {
  for (auto& e : invokes_)
    if (e.raw == &c && (op.empty() || e.op == op)) e.dead = true;
}

bool Engine::IsInvoking(const Component& c, std::string_view op) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const InvokeEntry& e) { return !e.dead && e.raw == &c && (op.empty() || e.op == op); });
}

void Engine::RunInvokes() {
  const size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    if (invokes_[i].dead) continue;
    auto target = invokes_[i].target.lock();
    if (!target || target->IsRemoved()) {
      invokes_[i].dead = true;
      continue;
    }
    if (clock_.frame <= invokes_[i].frame || clock_.now < invokes_[i].due) continue;
    // The next time counts from the last due time, not from now, so late frames cause no drift.
    // Due at 12 with rate 1, a frame at 14.5 calls once and sets 13; the following frames catch
    // up.
    if (invokes_[i].rate > 0)
      invokes_[i].due += invokes_[i].rate;
    else
      invokes_[i].dead = true;
    // Copies, because the operation may add entries and so move the one being read.
    Value arg = invokes_[i].arg;
    std::string op = invokes_[i].op;
    target->Call(op, arg);
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

}  // namespace mm
