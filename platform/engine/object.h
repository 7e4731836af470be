#pragma once
// An object of a scene: a name, tag, layer, active flag, a transform and its components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/transform.h"
#include "platform/engine/type_registry.h"

namespace mm {

class Scene;
struct DeferredChildren;

class Object : public std::enable_shared_from_this<Object> {
 public:
  explicit Object(std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  bool IsRemoved() const { return removed_; }
  // Throws std::bad_weak_ptr if no shared_ptr owns the object yet, so it cannot be used in the
  // constructor.
  Handle<Object> Self() { return Handle<Object>(shared_from_this()); }

  // Path from the root of its scene, "/Canvas/ExitDialogue/Yes".
  std::string Path() const;

  template <class T>
  T* AddComponent() {
    // The cast is unchecked and relies on the type's create function making a T.
    return static_cast<T*>(AddComponent(TypeInfo::Of<T>()));
  }
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const {
    // The first match in the order of adding wins, and a component of a derived type counts as a
    // match. The raw pointer does not keep the component alive; GetHandle gives a reference that
    // can be stored.
    for (auto& c : components_)
      if (!c->IsRemoved())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  Handle<T> GetHandle() const {
    for (auto& c : components_)
      if (!c->IsRemoved())
        if (auto t = std::dynamic_pointer_cast<T>(c)) return Handle<T>(t);
    return {};
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->IsRemoved())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    // Inactive ancestors are searched as well.
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->object().GetComponent<T>()) return c;
    return nullptr;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object ends the search of its whole branch, since its descendants are inactive
    // too.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* c = GetComponent<T>()) return c;
    for (auto* child : transform_.children())
      if (auto* c = child->object().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // May include removed components, so callers that walk it check IsRemoved themselves.
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  Component* FindComponent(std::string_view typeName) const;

  // Calls the named operation on every component of this object that has it; returns how many did.
  int SendMessage(std::string_view operation, const Value& arg = {});

 private:
  friend class Engine;
  friend class Transform;
  friend struct ObjectBuilding;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    // Appends to the shared list in the same order as GetComponentInChildren searches: own
    // components first, then each child's branch.
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (!c->IsRemoved())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* child : transform_.children()) child->object().CollectInChildren(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool removed_ = false;
  bool prototype_ = false;  // part of a loaded template: never active, never found
  // Children still to be built from their data, the first time the object is active in the hierarchy,
  // and where their components fall in creation order (as if built with the object).
  std::shared_ptr<const DeferredChildren> deferred_;
  unsigned long long deferredSeq_ = 0;
  Scene* scene_ = nullptr;
  Transform transform_;
  // Shared ownership lets handles observe a component weakly. The order matters, because copying
  // maps component references by index.
  std::vector<std::shared_ptr<Component>> components_;
};

template <class C>
void FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>>::Read(Handle<C>& out,
                                                                                   const nlohmann::json& j,
                                                                                   LoadContext& ctx) {
  Object* o = codec::ReadObjectRef(j, ctx);
  if (!o) {
    out = {};
    return;
  }
  // The path names only the object, so with two components of type C the reference lands on the
  // first.
  out = o->GetHandle<C>();
  // A type without registered info passes an empty name, and the message then says "such
  // component".
  if (!out) codec::FailMissingComponent(o, detail::TypeSlot<C>::info ? detail::TypeSlot<C>::info->name.c_str() : "");
}

template <class C>
nlohmann::json FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>>::Write(const Handle<C>& h) {
  C* c = h.Get();
  // An empty handle or a removed target is written as null.
  return c ? codec::WriteObjectRef(&c->object()) : nlohmann::json();
}

template <class C>
void FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>>::Copy(Handle<C>& d, const Handle<C>& s,
                                                                                   const CopyContext& ctx) {
  C* c = s.Get();
  // The counterpart is found by position alone, so the cast checks its type; a mismatch leaves the
  // handle empty instead of pointing at a wrong component.
  auto* mapped = c ? dynamic_cast<C*>(codec::MapComponent(c, ctx)) : nullptr;
  d = mapped ? mapped->template Self<C>() : Handle<C>();
}

}  // namespace mm
