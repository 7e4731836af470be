/*
 * Loads, saves, copies and runs bindings, each an operation to call on a component of a target
 * object. Read checks the names against the type registry and fits the argument to the operation,
 * so mistakes in scene data surface at load. Invoke looks up the object and component anew on each
 * run, and logs and returns when either is missing.
 */
#include "platform/ui/ui_binding.h"

#include "platform/core/log.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"

namespace mm {
namespace {

// The order matters: is_number also holds for integers, so they are tested first. 3 becomes an
// int, 3.0 a float.
Value ReadArgument(const nlohmann::json& j) {
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  codec::Fail("an argument (whole number, number, string or true/false)", j);
}

nlohmann::json WriteArgument(const Value& v) {
  struct Visitor {
    nlohmann::json operator()(std::monostate) const { return nullptr; }
    nlohmann::json operator()(int i) const { return i; }
    nlohmann::json operator()(float f) const { return f; }
    nlohmann::json operator()(const std::string& s) const { return s; }
    nlohmann::json operator()(bool b) const { return b; }
  };
  return std::visit(Visitor{}, v);
}

std::string ReadName(const nlohmann::json& j, const char* key) {
  // The contains test comes first because indexing a const JSON object requires the key to exist.
  if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
    throw FieldError(std::string("a binding needs \"") + key + "\" (a name)");
  return j[key].get<std::string>();
}

// The argument as the operation takes it; a whole number passes for a float.
void FitArgument(UiBinding& b, const OpInfo& op) {
  if (op.arg == ArgKind::Float && KindOf(b.argument) == ArgKind::Int)
    b.argument = static_cast<float>(std::get<int>(b.argument));
  // After the conversion above the kinds must match exactly: 2 suits a Float operation as 2.0, but
  // 2.5 is refused for an Int one.
  if (KindOf(b.argument) != op.arg)
    throw FieldError(b.component + "." + b.operation + " takes " + ArgKindName(op.arg) + ", the binding gives " +
                     ArgKindName(KindOf(b.argument)));
  // An empty string from memberFault means the argument is accepted; other text becomes part of
  // the error.
  if (op.memberFault)
    if (std::string fault = op.memberFault(std::get<std::string>(b.argument)); !fault.empty())
      throw FieldError(b.component + "." + b.operation + ": " + fault);
}

}  // namespace

void UiBinding::Invoke() const {
  Object* o = target.Get();
  if (!o) {
    Log::Warning("UI binding to " + component + "." + operation + ": the target object is gone");
    return;
  }
  Component* c = o->FindComponent(component);
  if (!c) {
    Log::Error("UI binding: " + o->Path() + " has no " + component + " for " + operation);
    return;
  }
  // The argument goes out as stored. Read has fitted it; a binding filled in by code gets no such
  // check here.
  c->Call(operation, argument);
}

void InvokeAll(const std::vector<UiBinding>& bindings) {
  // A call may change the list (a button that reloads its own scene), so it runs on a copy.
  for (const UiBinding& b : std::vector<UiBinding>(bindings)) b.Invoke();
}

void FieldCodec<UiBinding>::Read(UiBinding& out, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object()) codec::Fail("a binding {target, component, operation, argument}", j);
  // Unknown keys are refused, so a misspelt "argument" is reported instead of being taken for a
  // missing one.
  for (const auto& [key, value] : j.items())
    if (key != "target" && key != "component" && key != "operation" && key != "argument")
      throw FieldError("a binding has no key \"" + key + "\"");
  if (!j.contains("target")) throw FieldError("a binding needs \"target\" (an object path)");
  // Fields are filled as they are read, so an error further down leaves `out` partly written.
  FieldCodec<Handle<Object>>::Read(out.target, j["target"], ctx);
  out.component = ReadName(j, "component");
  out.operation = ReadName(j, "operation");
  out.argument = j.contains("argument") ? ReadArgument(j["argument"]) : Value{};
  const TypeInfo* type = TypeRegistry::Find(out.component);
  if (!type) throw FieldError("a binding names an unknown component type " + out.component);
  const OpInfo* op = type->FindOp(out.operation);
  if (!op) throw FieldError(out.component + " has no operation " + out.operation);
  FitArgument(out, *op);
}

nlohmann::json FieldCodec<UiBinding>::Write(const UiBinding& b) {
  nlohmann::json j = {{"target", FieldCodec<Handle<Object>>::Write(b.target)},
                      {"component", b.component},
                      {"operation", b.operation}};
  // Left out when empty, which Read turns back into an empty Value.
  if (KindOf(b.argument) != ArgKind::None) j["argument"] = WriteArgument(b.argument);
  return j;
}

void FieldCodec<UiBinding>::Copy(UiBinding& d, const UiBinding& s, const CopyContext& ctx) {
  // The handle goes through its own codec because it needs the copy context; the other fields are
  // plain values.
  FieldCodec<Handle<Object>>::Copy(d.target, s.target, ctx);
  d.component = s.component;
  d.operation = s.operation;
  d.argument = s.argument;
}

}  // namespace mm
