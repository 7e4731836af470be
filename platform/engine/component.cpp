/*
 * Connects a component to its object, its type record and the engine. State questions combine the
 * component's own flags with those of its object, timed work goes to the engine's scheduler with
 * this component as the owner, and named calls are looked up in the type.
 */
#include "platform/engine/component.h"

#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace mm {

Transform& Component::transform() const { return object_->transform(); }

const std::string& Component::TypeName() const { return type_->name; }

// A component not yet attached has no object and counts as removed.
bool Component::IsRemoved() const { return removed_ || !object_ || object_->IsRemoved(); }

// IsRemoved comes before the object is used because it also covers a null object_.
bool Component::IsActiveAndEnabled() const { return enabled_ && !IsRemoved() && object_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on || IsRemoved()) return;
  // Set before the engine is told, since OnEnabledChanged reads the flag to choose between
  // enabling and disabling.
  enabled_ = on;
  Engine::Get().OnEnabledChanged(*this);
}

RoutineId Component::StartRoutine(Routine routine) { return Engine::Get().scheduler_.Start(*this, std::move(routine)); }

void Component::StopRoutine(RoutineId id) { Engine::Get().scheduler_.Stop(id); }

void Component::StopAllRoutines() { Engine::Get().scheduler_.StopAll(*this); }

void Component::Invoke(std::string_view operation, float delay, Value arg) {
  // The rate of -1 takes the place of the interval that InvokeRepeating passes.
  Engine::Get().scheduler_.Invoke(*this, operation, delay, -1.0f, std::move(arg));
}

void Component::InvokeRepeating(std::string_view operation, float delay, float rate) {
  Engine::Get().scheduler_.Invoke(*this, operation, delay, rate, {});
}

void Component::CancelInvoke(std::string_view operation) { Engine::Get().scheduler_.CancelInvoke(*this, operation); }

void Component::CancelInvoke() { Engine::Get().scheduler_.CancelInvoke(*this, {}); }

bool Component::IsInvoking(std::string_view operation) const {
  return Engine::Get().scheduler_.IsInvoking(*this, operation);
}

bool Component::Call(std::string_view operation, const Value& arg) {
  const OpInfo* op = type_->FindOp(operation);
  if (!op) {
    Log::Error(type_->name + " on " + object_->Path() + " has no operation " + std::string(operation));
    return false;
  }
  op->call(*this, arg);
  return true;
}

}  // namespace mm
