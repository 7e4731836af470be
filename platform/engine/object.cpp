/*
 * Keeps an object's active state, builds its path and dispatches to its components by name.
 * Activity depends on the whole chain of parents, and the engine hears of a change only when that
 * combined state flips.
 */
#include "platform/engine/object.h"

#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace mm {

Object::Object(std::string name) : name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
  if (removed_ || prototype_) return false;
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->object().activeSelf_) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active || removed_) return;
  // Under an inactive parent both values are false, so the flag changes without a notice to the
  // engine.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (was != now) Engine::Get().OnActiveChanged(*this, now);
}

std::string Object::Path() const {
  std::string path;
  for (const Transform* t = &transform_; t; t = t->parent()) path = "/" + t->object().name() + path;
  return path;
}

Component* Object::AddComponent(const TypeInfo& type) {
  auto c = type.create();
  c->type_ = &type;
  components_.push_back(c);
  Engine::Get().Attach(*this, *c);
  return c.get();
}

Component* Object::FindComponent(std::string_view typeName) const {
  for (auto& c : components_) {
    if (c->IsRemoved()) continue;
    // Climbs the base types, so a base's name also finds a derived component.
    for (const TypeInfo* t = c->type_; t; t = t->base ? *t->base : nullptr)
      if (t->name == typeName) return c.get();
  }
  return nullptr;
}

int Object::SendMessage(std::string_view operation, const Value& arg) {
  int receivers = 0;
  // The copy keeps the loop valid and the components alive if an operation changes the list;
  // components added meanwhile get no call.
  auto snapshot = components_;
  for (auto& c : snapshot) {
    if (c->IsRemoved()) continue;
    if (const OpInfo* op = c->type().FindOp(operation)) {
      op->call(*c, arg);
      ++receivers;
    }
  }
  return receivers;
}

}  // namespace mm
