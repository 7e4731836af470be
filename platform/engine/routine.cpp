/*
 * Records what a suspended routine waits for in the state it shares with the scheduler. The small
 * functions at the end only describe a wait; co_await then stores it, and the engine's tick tests
 * it later.
 */
#include "platform/engine/routine.h"

#include "platform/engine/engine.h"

namespace mm {

namespace detail {

bool WaitAwaiter::await_ready() const noexcept { return false; }

void WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineState& s = *h.promise().state;
  const auto& clock = Engine::Get().clock();
  // The waiting routine may be nested in others, and resuming must continue it rather than the
  // root.
  s.leaf = h;
  s.kind = kind;
  s.frame = clock.frame;
  switch (kind) {
    // Stored as an end time: 2 seconds at time 10 gives 12.
    case WaitKind::GameTime: s.until = clock.now + amount; break;
    case WaitKind::RealTime: s.until = clock.unscaledNow + amount; break;
    case WaitKind::Until: s.predicate = std::move(predicate); break;
    default: break;
  }
}

}  // namespace detail

detail::WaitAwaiter Wait(float seconds) { return {WaitKind::GameTime, seconds, {}}; }
detail::WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::RealTime, seconds, {}}; }
detail::WaitAwaiter NextFrame() { return {WaitKind::Frame, 0, {}}; }
detail::WaitAwaiter NextPhysicsStep() { return {WaitKind::PhysicsStep, 0, {}}; }
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) { return {WaitKind::Until, 0, std::move(predicate)}; }

}  // namespace mm
