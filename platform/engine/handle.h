#pragma once
// Weak references between objects and components: they read as empty once the target is removed.
#include <cassert>
#include <memory>
#include <type_traits>

namespace mm {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  explicit Handle(const std::shared_ptr<T>& p) : p_(p) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : p_(other.Weak()) {}

  // The target, or nullptr once it is removed.
  T* Get() const {
    T* p = p_.lock().get();
    return p && !p->IsRemoved() ? p : nullptr;
  }
  T* operator->() const {
    T* p = Get();
    assert(p && "dereferencing an empty handle");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  void Reset() { p_.reset(); }
  const std::weak_ptr<T>& Weak() const { return p_; }

 private:
  std::weak_ptr<T> p_;
};

// Casts a component handle down to a derived type; empty when the target is of another type.
template <class To, class From>
Handle<To> HandleCast(const Handle<From>& h) {
  auto sp = std::dynamic_pointer_cast<To>(h.Weak().lock());
  return sp ? Handle<To>(sp) : Handle<To>();
}

}  // namespace mm
