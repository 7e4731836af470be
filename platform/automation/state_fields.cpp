/*
 * Checks a script line's state field and value while the script is parsed, and gathers the
 * registered fields' current values for the "state" dump.
 */
#include "platform/automation/state_fields.h"

#include "platform/automation/dumps.h"

namespace mm {

namespace {

[[maybe_unused]] const bool kRegistered = Dumps::Register("state", StateFields::Dump);

}  // namespace

StateValue ReadStateValue(StepArgs& args, const char* nameKey, const char* valueKey) {
  StateValue out;
  out.name = args.String(nameKey);
  out.field = StateFields::Find(out.name);
  if (!out.field)
    throw ScriptError("no game state field \"" + out.name + "\"; known: " + JoinNames(StateFields::Names()));
  try {
    // For a field made by StateField::Of this decodes into a temporary, so the game's variable
    // keeps its value.
    out.value = out.field->normalize(args.Any(valueKey));
  } catch (const FieldError& e) {
    throw ScriptError("\"" + std::string(valueKey) + "\" does not fit " + out.name + ": " + e.what());
  }
  return out;
}

nlohmann::json StateFields::Dump() {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [name, field] : Items()) out[name] = field.read();
  return out;
}

}  // namespace mm
