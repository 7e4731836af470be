#include "platform/automation/state_fields.h"

#include <map>

#include "platform/automation/dumps.h"

namespace mm {

namespace {

std::map<std::string, StateField, std::less<>>& Registry() {
  static std::map<std::string, StateField, std::less<>> fields;
  return fields;
}

[[maybe_unused]] const bool kRegistered = Dumps::Register("state", StateFields::Dump);

}  // namespace

StateValue ReadStateValue(StepArgs& args, const char* nameKey, const char* valueKey) {
  StateValue out;
  out.name = args.String(nameKey);
  out.field = StateFields::Find(out.name);
  if (!out.field) throw ScriptError("no game state field \"" + out.name + "\"; known: " + JoinNames(StateFields::Names()));
  try {
    out.value = out.field->normalize(args.Any(valueKey));
  } catch (const FieldError& e) {
    throw ScriptError("\"" + std::string(valueKey) + "\" does not fit " + out.name + ": " + e.what());
  }
  return out;
}

bool StateFields::Register(std::string name, StateField field) {
  return Registry().emplace(std::move(name), std::move(field)).second;
}

const StateField* StateFields::Find(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}

std::vector<std::string> StateFields::Names() {
  std::vector<std::string> names;
  for (const auto& [name, field] : Registry()) names.push_back(name);
  return names;
}

nlohmann::json StateFields::Dump() {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [name, field] : Registry()) out[name] = field.read();
  return out;
}

}  // namespace mm
