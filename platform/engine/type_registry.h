#pragma once
// Each component type registers, beside its class, its fields (for scene data) and its named
// operations (for button bindings, delayed calls and messages):
//
//   MM_REGISTER(TimeManager) {
//     type.Order(-10);
//     type.Field("timeText", &TimeManager::timeText);
//     type.Op("Pause", &TimeManager::Pause);
//   }
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/field_codec.h"
#include "platform/engine/step_list.h"
#include "platform/engine/value.h"

namespace mm {

class Component;

// A tuning value's unit and the range it must keep to, both ends included: scene data outside it is refused
// at load (the loader names the file, object and field), never clamped.
struct Limits {
  double min;
  double max;
  const char* unit;
};

// "expected 0.0001 to 10000 kg, got 0"; throws FieldError when `value` lies outside.
void CheckLimits(double value, const Limits& limits, const nlohmann::json& given);

struct FieldInfo {
  std::string name;
  // Set for tuning values registered with their limits.
  std::optional<Limits> limits;
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<nlohmann::json(const Component&)> write;
  std::function<void(Component& dst, const Component& src, const CopyContext&)> copy;
  // A credential (an app signature, an SDK key): never shown in a dump, a trace or an error.
  bool secret = false;
};

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Value&)> call;
  // An enumeration argument is a text, its member's name: why `name` is none of them, empty when it is one.
  std::function<std::string(const std::string& name)> memberFault;
};

class TypeInfo {
 public:
  std::string name;
  int order = 0;
  std::function<std::shared_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  // The type's loops over its steps, by StepKind; none for a kind of step the type does not override.
  StepRun steps[kStepKinds] = {};
  const TypeInfo* const* base = nullptr;

  // Looks in this type, then its registered base types.
  const FieldInfo* FindField(std::string_view field) const;
  const OpInfo* FindOp(std::string_view op) const;
  template <class F>
  void ForEachField(F&& f) const {
    if (base && *base) (*base)->ForEachField(f);
    for (auto& fi : fields) f(fi);
  }

  template <class T>
  static const TypeInfo& Of();
};

namespace detail {
template <class T>
struct TypeSlot {
  static inline const TypeInfo* info = nullptr;
};

// Converts an operation argument; false when the kinds do not fit.
bool Convert(const Value& v, int& out);
bool Convert(const Value& v, float& out);
bool Convert(const Value& v, std::string& out);
bool Convert(const Value& v, bool& out);
void ReportBadArgument(const OpInfo& op, const Value& v);

// An enumeration by member name, as its field codec reads it in scene data.
template <class E>
  requires std::is_enum_v<E>
bool Convert(const Value& v, E& out) {
  auto* name = std::get_if<std::string>(&v);
  if (!name) return false;
  try {
    PlainValueContext plain;
    FieldCodec<E>::Read(out, *name, plain);
    return true;
  } catch (const FieldError&) {
    return false;
  }
}

template <class E>
std::string MemberFault(const std::string& name) {
  E unused{};
  try {
    PlainValueContext plain;
    FieldCodec<E>::Read(unused, name, plain);
    return {};
  } catch (const FieldError& e) {
    return e.what();
  }
}

template <class A>
constexpr ArgKind KindFor() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
  else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_enum_v<D>) return ArgKind::String;
  else static_assert(sizeof(A) == 0, "operations take no argument or one int, float, string, bool or enumeration");
}
}  // namespace detail

template <class T>
const TypeInfo& TypeInfo::Of() {
  const TypeInfo* info = detail::TypeSlot<T>::info;
  if (!info) throw std::logic_error("component type is not registered");
  return *info;
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  TypeBuilder& Order(int order) {
    info_.order = order;
    return *this;
  }
  // Fields and operations of a registered base class are found through the derived type.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = &detail::TypeSlot<B>::info;
    return *this;
  }

  template <class F>
  TypeBuilder& Field(const char* name, F T::*member) {
    return FieldAt<F>(name, [member](auto& t) -> auto& { return t.*member; });
  }
  // A tuning value with its unit and limits.
  template <class F>
    requires std::is_arithmetic_v<F>
  TypeBuilder& Field(const char* name, F T::*member, Limits limits) {
    FieldAt<F>(name, [member](auto& t) -> auto& { return t.*member; });
    FieldInfo& fi = info_.fields.back();
    fi.limits = limits;
    fi.read = [member, limits](Component& c, const nlohmann::json& j, LoadContext& ctx) {
      F value{};
      FieldCodec<F>::Read(value, j, ctx);
      CheckLimits(static_cast<double>(value), limits, j);
      static_cast<T&>(c).*member = value;
    };
    return *this;
  }
  // A field kept in a group of the component's (a struct member), registered under its own name.
  template <class G, class F>
  TypeBuilder& Field(const char* name, G T::*group, F G::*member) {
    return FieldAt<F>(name, [group, member](auto& t) -> auto& { return (t.*group).*member; });
  }

  // Marks the field registered last as secret; a value it cannot read is refused without being quoted.
  TypeBuilder& Secret() {
    FieldInfo& fi = info_.fields.back();
    fi.secret = true;
    fi.read = [read = std::move(fi.read)](Component& c, const nlohmann::json& j, LoadContext& ctx) {
      try {
        read(c, j, ctx);
      } catch (const FieldError&) {
        throw FieldError(std::string("expected a text; the value is not shown, the setting is secret"));
      }
    };
    return *this;
  }

  template <class C>
  TypeBuilder& Op(const char* name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    info_.ops.push_back(
        {name, ArgKind::None, [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); }, {}});
    return *this;
  }
  template <class C, class A>
  TypeBuilder& Op(const char* name, void (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    OpInfo op{name, detail::KindFor<A>(), {}, {}};
    if constexpr (std::is_enum_v<std::remove_cvref_t<A>>) op.memberFault = detail::MemberFault<std::remove_cvref_t<A>>;
    op.call = [fn, op](Component& c, const Value& v) {
      std::remove_cvref_t<A> arg{};
      if (!detail::Convert(v, arg)) {
        detail::ReportBadArgument(op, v);
        return;
      }
      (static_cast<T&>(c).*fn)(arg);
    };
    info_.ops.push_back(std::move(op));
    return *this;
  }

 private:
  // `at(component)` gives the field of a T, const or not.
  template <class F, class At>
  TypeBuilder& FieldAt(const char* name, At at) {
    FieldInfo fi;
    fi.name = name;
    fi.read = [at](Component& c, const nlohmann::json& j, LoadContext& ctx) {
      FieldCodec<F>::Read(at(static_cast<T&>(c)), j, ctx);
    };
    fi.write = [at](const Component& c) { return FieldCodec<F>::Write(at(static_cast<const T&>(c))); };
    fi.copy = [at](Component& dst, const Component& src, const CopyContext& ctx) {
      FieldCodec<F>::Copy(at(static_cast<T&>(dst)), at(static_cast<const T&>(src)), ctx);
    };
    info_.fields.push_back(std::move(fi));
    return *this;
  }

  TypeInfo& info_;
};

class TypeRegistry {
 public:
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();

  template <class T>
  static bool Register(const char* name, void (*build)(TypeBuilder<T>&)) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = Add(name);
    info.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>)
      info.steps[static_cast<int>(StepKind::Frame)] = &StepList::RunOf<T, StepKind::Frame>;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>)
      info.steps[static_cast<int>(StepKind::PhysicsStep)] = &StepList::RunOf<T, StepKind::PhysicsStep>;
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>)
      info.steps[static_cast<int>(StepKind::LateFrame)] = &StepList::RunOf<T, StepKind::LateFrame>;
    if constexpr (!std::is_same_v<decltype(&T::OnLabels), void (Component::*)()>)
      info.steps[static_cast<int>(StepKind::Labels)] = &StepList::RunOf<T, StepKind::Labels>;
    detail::TypeSlot<T>::info = &info;
    TypeBuilder<T> builder(info);
    build(builder);
    return true;
  }

 private:
  static TypeInfo& Add(const char* name);
};

}  // namespace mm

#define MM_CONCAT_INNER(a, b) a##b
#define MM_CONCAT(a, b) MM_CONCAT_INNER(a, b)
#define MM_REGISTER_IMPL(Type, Name, Fn)                                                              \
  static void Fn(::mm::TypeBuilder<Type>& type);                                                      \
  [[maybe_unused]] static const bool MM_CONCAT(Fn, Done) = ::mm::TypeRegistry::Register<Type>(Name, &Fn); \
  static void Fn([[maybe_unused]] ::mm::TypeBuilder<Type>& type)
#define MM_REGISTER(Type) MM_REGISTER_IMPL(Type, #Type, MM_CONCAT(mmRegisterType, __COUNTER__))
// For types whose game name C++ reserves (a leading underscore and a capital): scene data, bindings and
// traces keep the game name.
#define MM_REGISTER_AS(Type, Name) MM_REGISTER_IMPL(Type, Name, MM_CONCAT(mmRegisterType, __COUNTER__))
