#pragma once
// Timed routines: C++20 coroutines owned by a component. `co_await Wait(2.0f)` waits in game time and
// stands still at time scale 0; a routine ends with its owner's object (removed or deactivated).
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

namespace mm {

class Component;

// Where routines' coroutine frames live: a frame that ends goes back to a free list of its size and the
// next routine of that size takes it, so a weapon that reloads again and again allocates nothing.
namespace routine_frames {
void* Take(std::size_t bytes);
void Give(void* frame, std::size_t bytes) noexcept;
}  // namespace routine_frames

enum class WaitKind { None, Frame, GameTime, RealTime, Until, PhysicsStep };

// Shared by a routine and the routines it awaits; the scheduler resumes `leaf`.
struct RoutineState {
  std::coroutine_handle<> leaf;
  WaitKind kind = WaitKind::None;
  double until = 0;
  int frame = 0;
  std::function<bool()> predicate;
  bool done = false;
};

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> parent;
    static void* operator new(std::size_t bytes) { return routine_frames::Take(bytes); }
    static void operator delete(void* frame, std::size_t bytes) noexcept { routine_frames::Give(frame, bytes); }
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.parent) {
          p.state->leaf = p.parent;
          return p.parent;
        }
        p.state->done = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle Release() { return std::exchange(h_, {}); }
  bool Valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it to its end inside the awaiting one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    auto& child = h_.promise();
    child.state = parent.promise().state;
    child.parent = parent;
    child.state->leaf = h_;
    return h_;
  }
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double amount;
  std::function<bool()> predicate;
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time.
detail::WaitAwaiter Wait(float seconds);
// Waits this many real seconds, also while the time scale is 0.
detail::WaitAwaiter WaitRealtime(float seconds);
// Resumes on the next frame.
detail::WaitAwaiter NextFrame();
// Resumes after the next physics step.
detail::WaitAwaiter NextPhysicsStep();
// Resumes on the first frame on which the predicate holds.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);

// Identifies a started routine, for stopping it.
struct RoutineId {
  unsigned long long value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

}  // namespace mm
