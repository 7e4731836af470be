#pragma once
// Timed routines and delayed calls by name. Routines resume at the frame's routine point (or after a
// physics step, for those that wait for one); due calls run after them. Both end with their component.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/engine/time.h"
#include "platform/engine/value.h"

namespace mm {

class Component;

class Scheduler {
 public:
  explicit Scheduler(const FrameClock& clock) : clock_(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(Component& owner);

  // Calls `op` of `c` after `delay` game seconds, then every `rate` seconds when `rate` > 0.
  void Invoke(Component& c, std::string_view op, float delay, float rate, Value arg);
  // An empty `op` cancels every call of `c`.
  void CancelInvoke(const Component& c, std::string_view op);
  bool IsInvoking(const Component& c, std::string_view op) const;

  // Resumes the routines waiting for this point: a frame, or a physics step.
  void Resume(WaitKind point);
  void RunDueCalls();
  void Clear();

 private:
  struct RoutineSlot {
    RoutineState state;
    Routine::Handle root;
    Component* owner;
    RoutineId id;
    bool dead = false;
  };
  struct DelayedCall {
    std::weak_ptr<Component> target;
    const Component* raw;
    std::string op;
    Value arg;
    double due;
    float rate;
    int frame;
    bool dead = false;
  };

  bool Ready(const RoutineState& s, WaitKind point) const;
  void ResumeSlot(RoutineSlot& slot);
  void Kill(RoutineSlot& slot);
  void Finish(RoutineSlot& slot);
  void MarkDead(RoutineSlot& slot);
  bool IsRunning(const RoutineSlot& slot) const;
  void Compact();

  const FrameClock& clock_;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  std::vector<RoutineSlot*> running_;
  std::vector<std::unique_ptr<RoutineSlot>> spare_;  // ended ones, for the next routines to start
  bool haveDead_ = false;
  unsigned long long nextId_ = 1;
  std::vector<DelayedCall> calls_;
};

}  // namespace mm
