#pragma once
// The base of every behaviour. The engine calls the hooks in this order: create, enable (each time it
// becomes active and enabled), start (once, before its first frame step), frame / physics / late steps
// while active and enabled, disable, destroy.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/handle.h"
#include "platform/engine/routine.h"
#include "platform/engine/value.h"

namespace mm {

class Object;
class Transform;
class TypeInfo;
class Collider;
struct Collision;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object& object() const { return *object_; }
  Transform& transform() const;
  const TypeInfo& type() const { return *type_; }
  const std::string& TypeName() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const;
  bool IsRemoved() const;
  bool HasStarted() const { return started_; }

  template <class T = Component>
  Handle<T> Self() {
    return Handle<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

  // Timed routines owned by this component; they end when its object is removed or deactivated.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Delayed calls of a named operation of this component, in game time.
  void Invoke(std::string_view operation, float delay, Value arg = {});
  void InvokeRepeating(std::string_view operation, float delay, float rate);
  void CancelInvoke(std::string_view operation);
  void CancelInvoke();
  bool IsInvoking(std::string_view operation) const;

  // Calls a named operation of this component; false (with a log line) when it has none of that name.
  bool Call(std::string_view operation, const Value& arg = {});

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnLateFrame() {}
  virtual void OnLabels() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}

 private:
  friend class Engine;
  friend class Object;
  friend class Scheduler;
  friend class StepList;
  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  unsigned long long seq_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // enable was called and disable not yet
  bool removed_ = false;
  int routines_ = 0;
};

}  // namespace mm
