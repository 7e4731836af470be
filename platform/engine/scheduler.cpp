/*
 * Runs routines and delayed calls against the clock. Start runs a routine up to its first wait;
 * Resume then goes through the slots at each wait point and continues those that Ready accepts.
 * Ended slots are only marked dead, and Compact moves them to the spare list once no routine is
 * running, so loops over the slots stay valid. Delayed calls follow the same pattern in
 * RunDueCalls.
 */
#include "platform/engine/scheduler.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine/object.h"

namespace mm {

// A run may end while routines still wait (a script that stops during a delay): their frames go too.
Scheduler::~Scheduler() {
  // Destroys the frames directly, since Finish would also write to the owners.
  for (auto& slot : routines_)
    if (slot->root) slot->root.destroy();
}

RoutineId Scheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  if (owner.IsRemoved() || !owner.object().activeInHierarchy()) {
    Log::Error("routine not started: " + owner.object().Path() + " is inactive");
    return {};
  }
  std::unique_ptr<RoutineSlot> slot;
  if (spare_.empty()) {
    slot = std::make_unique<RoutineSlot>();
  } else {
    slot = std::move(spare_.back());
    spare_.pop_back();
    *slot = RoutineSlot{};
  }
  slot->root = routine.Release();
  slot->root.promise().state = &slot->state;
  slot->state.leaf = slot->root;
  slot->owner = &owner;
  slot->id = RoutineId{nextId_++};
  ++owner.routines_;
  // The slot is on the heap, so this reference survives routines_ growing when the routine starts
  // others.
  RoutineSlot& s = *slot;
  routines_.push_back(std::move(slot));
  ResumeSlot(s);
  return s.id;
}

bool Scheduler::IsRunning(const RoutineSlot& slot) const {
  return std::find(running_.begin(), running_.end(), &slot) != running_.end();
}

void Scheduler::ResumeSlot(RoutineSlot& slot) {
  running_.push_back(&slot);
  // Cleared before resuming; the next wait sets it again.
  slot.state.kind = WaitKind::None;
  slot.state.leaf.resume();
  running_.pop_back();
  // Only after resume has returned can the frame be destroyed, also for a routine killed while it
  // ran.
  if (slot.state.done || slot.dead) Finish(slot);
}

void Scheduler::MarkDead(RoutineSlot& slot) {
  // A routine killed while running comes here twice, but must lower the owner's count only once.
  if (!slot.dead) {
    slot.dead = true;
    --slot.owner->routines_;
  }
  haveDead_ = true;
}

void Scheduler::Finish(RoutineSlot& slot) {
  if (slot.root) {
    slot.root.destroy();
    slot.root = {};
  }
  MarkDead(slot);
}

// A routine that stops itself (or whose object is removed from inside it) ends at its next wait.
void Scheduler::Kill(RoutineSlot& slot) {
  if (!slot.root) return;
  if (IsRunning(slot))
    MarkDead(slot);
  else
    Finish(slot);
}

void Scheduler::Stop(RoutineId id) {
  for (auto& slot : routines_)
    if (slot->id == id && !slot->dead) Kill(*slot);
}

void Scheduler::StopAll(Component& owner) {
  if (owner.routines_ == 0) return;
  for (auto& slot : routines_)
    if (slot->owner == &owner && !slot->dead) Kill(*slot);
}

bool Scheduler::Ready(const RoutineState& s, WaitKind point) const {
  if (point == WaitKind::PhysicsStep) return s.kind == WaitKind::PhysicsStep;
  switch (s.kind) {
    case WaitKind::Frame: return clock_.frame > s.frame;
    // Wait(2) asked at time 5 is ready from time 7, and Wait(0) not before the next frame.
    case WaitKind::GameTime: return clock_.frame > s.frame && clock_.now >= s.until;
    case WaitKind::RealTime: return clock_.frame > s.frame && clock_.unscaledNow >= s.until;
    case WaitKind::Until: return s.predicate();
    default: return false;
  }
}

void Scheduler::Resume(WaitKind point) {
  // The count is fixed first, so routines started during this pass are not visited in it.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineSlot& slot = *routines_[i];
    if (slot.dead || !slot.root) continue;
    if (Ready(slot.state, point)) ResumeSlot(slot);
  }
  if (running_.empty()) Compact();
}

void Scheduler::Compact() {
  if (!haveDead_) return;
  // Kept in order: the routines resume in the order they started.
  auto kept = routines_.begin();
  for (auto& slot : routines_) {
    if (slot->dead && !slot->root)
      spare_.push_back(std::move(slot));
    else
      *kept++ = std::move(slot);
  }
  routines_.erase(kept, routines_.end());
  haveDead_ = false;
}

void Scheduler::Invoke(Component& c, std::string_view op, float delay, float rate, Value arg) {
  if (!c.type().FindOp(op)) {
    Log::Error("cannot call " + std::string(op) + " later: " + c.TypeName() + " has no such operation");
    return;
  }
  // Keeping the frame means that even a delay of 0 waits for a later frame.
  calls_.push_back({c.weak_from_this(), &c, std::string(op), std::move(arg), clock_.now + delay, rate, clock_.frame});
}

void Scheduler::CancelInvoke(const Component& c, std::string_view op) {
  for (auto& e : calls_)
    if (e.raw == &c && (op.empty() || e.op == op)) e.dead = true;
}

bool Scheduler::IsInvoking(const Component& c, std::string_view op) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const DelayedCall& e) { return !e.dead && e.raw == &c && (op.empty() || e.op == op); });
}

void Scheduler::RunDueCalls() {
  const size_t n = calls_.size();
  for (size_t i = 0; i < n; ++i) {
    if (calls_[i].dead) continue;
    auto target = calls_[i].target.lock();
    if (!target || target->IsRemoved()) {
      calls_[i].dead = true;
      continue;
    }
    if (clock_.frame <= calls_[i].frame || clock_.now < calls_[i].due) continue;
    if (calls_[i].rate > 0)
      calls_[i].due += calls_[i].rate;
    else
      calls_[i].dead = true;
    // Copied out because the operation may add calls, and calls_ may then move its entries.
    Value arg = calls_[i].arg;
    std::string op = calls_[i].op;
    target->Call(op, arg);
  }
  std::erase_if(calls_, [](const DelayedCall& e) { return e.dead; });
}

void Scheduler::Clear() {
  for (auto& slot : routines_) Finish(*slot);
  routines_.clear();
  calls_.clear();
  haveDead_ = false;
}

}  // namespace mm
