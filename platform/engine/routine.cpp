#include "platform/engine/routine.h"

#include <array>
#include <atomic>
#include <thread>

#include "platform/engine/engine.h"

namespace mm {

namespace routine_frames {
namespace {

// Sizes rounded up to a step; bigger frames come from the heap each time.
constexpr std::size_t kStep = 64, kClasses = 64;

// A free frame holds the link to the next one of its size.
struct FreeFrame {
  FreeFrame* next;
};

// Plain pointers and a flag, nothing to destroy: frames given back while the program ends (an engine
// that is a static) still find the lists. Routines may run on more than one thread (tests, tools).
constinit std::array<FreeFrame*, kClasses> free{};
constinit std::atomic_flag busy = ATOMIC_FLAG_INIT;

class Lock {
 public:
  Lock() {
    while (busy.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  ~Lock() { busy.clear(std::memory_order_release); }
};

std::size_t ClassOf(std::size_t bytes) { return (bytes + kStep - 1) / kStep; }

}  // namespace

void* Take(std::size_t bytes) {
  const std::size_t c = ClassOf(bytes);
  if (c >= kClasses) return ::operator new(bytes);
  {
    Lock lock;
    if (FreeFrame* f = free[c]) {
      free[c] = f->next;
      return f;
    }
  }
  const std::size_t rounded = c * kStep;
  return ::operator new(rounded);
}

void Give(void* frame, std::size_t bytes) noexcept {
  const std::size_t c = ClassOf(bytes);
  if (c >= kClasses) return ::operator delete(frame);
  auto* f = static_cast<FreeFrame*>(frame);
  Lock lock;
  f->next = free[c];
  free[c] = f;
}

}  // namespace routine_frames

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
