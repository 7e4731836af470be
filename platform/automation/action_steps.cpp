// Steps that act at once, before the next frame: call an operation, set a component's field, a stored
// key or a game state field, set the time scale, dump into the trace.
#include <limits>

#include "platform/automation/dumps.h"
#include "platform/automation/object_paths.h"
#include "platform/automation/state_fields.h"
#include "platform/automation/step.h"
#include "platform/core/trace.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/prefs/prefs.h"

namespace mm {

namespace {

// A whole number may stand in for a Float argument, so 3 fits where 3.5 is wanted; a Float given
// for an Int is refused.
bool ArgumentFits(ArgKind wanted, const Value& v) {
  ArgKind given = KindOf(v);
  return given == wanted || (wanted == ArgKind::Float && given == ArgKind::Int);
}

// memberFault is asked first: such an operation takes its argument as text, and naming that type
// would not say which texts are accepted.
std::string Wanted(const OpInfo& op) {
  if (op.memberFault) return "the name of a member of its enumeration";
  return op.arg == ArgKind::None ? "no argument" : std::string("an argument of type ") + ArgKindName(op.arg);
}

std::string ArgumentText(const Value& v) {
  return std::holds_alternative<std::monostate>(v) ? "no argument" : ValueToString(v);
}

// A null component comes with the reason in error; otherwise error is empty.
struct CallTarget {
  Component* component = nullptr;
  std::string error;
};

// The named component, or the only one of the object that has the operation.
CallTarget FindCallTarget(const Object& o, const std::optional<std::string>& type, const std::string& op) {
  if (type) {
    Component* c = o.FindComponent(*type);
    if (!c) return {nullptr, o.Path() + " has no component " + *type};
    if (!c->type().FindOp(op)) return {nullptr, *type + " has no operation " + op};
    return {c, {}};
  }
  // Without a type the choice must be unambiguous, so two components sharing the operation fail
  // the step rather than letting the first one win. Removed components can still be in the list;
  // they are passed over, neither counting as a match nor receiving the call.
  std::vector<Component*> having;
  for (const auto& c : o.components())
    if (!c->IsRemoved() && c->type().FindOp(op)) having.push_back(c.get());
  if (having.empty()) return {nullptr, "no component of " + o.Path() + " has an operation " + op};
  if (having.size() > 1) return {nullptr, "several components of " + o.Path() + " have " + op + ": name the \"component\""};
  return {having.front(), {}};
}

// The object is looked up when the step runs, not when the script is read, so the path may name
// one that appears only during the run.
StepResult Call(const std::string& path, const std::optional<std::string>& type, const std::string& op,
                const Value& arg) {
  PathLookup found = FindUniqueObject(path);
  if (!found.object) return StepResult::Failed(found.error);
  CallTarget target = FindCallTarget(*found.object, type, op);
  if (!target.component) return StepResult::Failed(target.error);
  // Not null here: FindCallTarget returns a component only when its type has the operation.
  const OpInfo* info = target.component->type().FindOp(op);
  if (!ArgumentFits(info->arg, arg))
    return StepResult::Failed(op + " takes " + Wanted(*info) + ", not " + ArgumentText(arg));
  // Must follow ArgumentFits: std::get needs a string, which holds as long as an operation with
  // memberFault declares a text argument. An empty fault means the name was accepted.
  if (info->memberFault)
    if (std::string fault = info->memberFault(std::get<std::string>(arg)); !fault.empty())
      return StepResult::Failed(op + ": " + fault);
  target.component->Call(op, arg);
  return StepResult::Done();
}

// The lambda copies what it needs, because args only refers to the script line's JSON and is gone
// once the line has been parsed.
std::unique_ptr<Step> MakeCall(StepArgs& args) {
  std::string path = args.Path("path");
  auto type = args.OptionalString("component");
  std::string op = args.String("operation");
  Value arg = args.Argument("argument");
  return std::make_unique<InstantStep>([=] { return Call(path, type, op, arg); });
}

// A setting of a component, read as scene data reads it: the makers' switches of a run (the ad pacing).
StepResult SetField(const std::string& path, const std::string& type, const std::string& field,
                    const nlohmann::json& value) {
  PathLookup found = FindUniqueObject(path);
  if (!found.object) return StepResult::Failed(found.error);
  Component* component = found.object->FindComponent(type);
  if (!component) return StepResult::Failed(path + " has no component " + type);
  const FieldInfo* info = component->type().FindField(field);
  if (!info) return StepResult::Failed(type + " has no field " + field);
  // A std::runtime_error thrown over the value becomes a failure of this step, naming component
  // and field, instead of unwinding into the frame loop.
  try {
    PlainValueContext ctx;
    info->read(*component, value, ctx);
  } catch (const std::runtime_error& e) {
    return StepResult::Failed(type + "." + field + ": " + e.what());
  }
  return StepResult::Done();
}

// The value stays raw JSON because only the field, found at run time, decides what fits. A misfit
// therefore shows when the step runs, not on loading.
std::unique_ptr<Step> MakeSetField(StepArgs& args) {
  std::string path = args.Path("path");
  std::string type = args.String("component");
  std::string field = args.String("field");
  nlohmann::json value = args.Any("value");
  return std::make_unique<InstantStep>([=] { return SetField(path, type, field, value); });
}

std::unique_ptr<Step> MakeSetPref(StepArgs& args) {
  std::string key = args.String("key");
  Value value = args.Argument("value");
  // Leaves whole number, number and text, which the last branch below relies on when it takes the
  // string unchecked: 3 goes to SetInt, 2.5 to SetFloat.
  if (std::holds_alternative<bool>(value) || std::holds_alternative<std::monostate>(value))
    throw ScriptError("\"value\" must be a whole number, a number or a text");
  return std::make_unique<InstantStep>([key, value] {
    if (auto* i = std::get_if<int>(&value)) Prefs::SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&value)) Prefs::SetFloat(key, *f);
    else Prefs::SetString(key, std::get<std::string>(value));
    return StepResult::Done();
  });
}

// ReadStateValue has already checked and normalized the value. The copied field pointer stays good
// because the registry is a std::map, whose entries do not move when others are added.
std::unique_ptr<Step> MakeSetState(StepArgs& args) {
  StateValue set = ReadStateValue(args, "field", "value");
  return std::make_unique<InstantStep>([set] {
    set.field->write(set.value);
    return StepResult::Done();
  });
}

std::unique_ptr<Step> MakeTimeScale(StepArgs& args) {
  double scale = args.Number("value");
  // The upper bound keeps the later cast to float in range: 0 passes, 1e39 is a script error.
  if (scale < 0 || scale > std::numeric_limits<float>::max())
    throw ScriptError("\"value\" of the time scale must be a number of 0 or more");
  return std::make_unique<InstantStep>([scale] {
    Time::SetScale(static_cast<float>(scale));
    return StepResult::Done();
  });
}

// The name is resolved while reading, so an unknown one stops the script before it runs; the
// source itself is called in the step, to show the state at that moment.
std::unique_ptr<Step> MakeDump(StepArgs& args) {
  std::string what = args.String("what");
  const Dumps::Source* source = Dumps::Find(what);
  if (!source) throw ScriptError("nothing to dump called \"" + what + "\"; known: " + JoinNames(Dumps::Names()));
  return std::make_unique<InstantStep>([what, source] {
    Trace::Emit("dump", {{"what", what}, {"value", (*source)()}});
    return StepResult::Done();
  });
}

// Runs during static initialization. The chain stops at the first name already taken, so the kinds
// after it would not be registered.
[[maybe_unused]] const bool kRegistered =
    StepKinds::Register("call", MakeCall) && StepKinds::Register("set_field", MakeSetField) &&
    StepKinds::Register("set_pref", MakeSetPref) && StepKinds::Register("set_state", MakeSetState) &&
    StepKinds::Register("time_scale", MakeTimeScale) && StepKinds::Register("dump", MakeDump);

}  // namespace

}  // namespace mm
