#pragma once
// The game's state as named fields that scripts dump ("state"), set ("set_state") and wait for
// ("wait_until" with "state"). Automation knows no game type: the game's side registers each field
// with how it reads and writes, beside the other hooks that app/ adds into the game:
//
//   [[maybe_unused]] const bool kLevel = StateFields::Register("level", StateField::Of(Constants::level));
//
// A field reads and writes in the form of scene data (FieldCodec), so an enumeration goes by its
// member names wherever its codec names them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/automation/named_registry.h"
#include "platform/automation/step.h"
#include "platform/engine/field_codec.h"

namespace mm {

struct StateField {
  std::function<nlohmann::json()> read;
  // Throws FieldError ("expected a whole number, got ...") when the value does not fit the field.
  std::function<void(const nlohmann::json&)> write;
  // The value as the field would hold it and read it back ("easymode", 3, 2.5); throws as write does.
  std::function<nlohmann::json(const nlohmann::json&)> normalize;

  template <class T>
  static StateField Of(T& variable);
};

class StateFields : public NamedRegistry<StateFields, StateField> {
 public:
  // Every field by name.
  static nlohmann::json Dump();
};

// A field named by a script line under `nameKey` with a value under `valueKey`, both checked as the
// script is read: ScriptError for an unknown field or a value that does not fit it.
struct StateValue {
  std::string name;
  const StateField* field = nullptr;
  nlohmann::json value;  // normalized
};
StateValue ReadStateValue(StepArgs& args, const char* nameKey, const char* valueKey);

template <class T>
StateField StateField::Of(T& variable) {
  auto decode = [](const nlohmann::json& j) {
    T value{};
    PlainValueContext plain;
    FieldCodec<T>::Read(value, j, plain);
    return value;
  };
  return {[&variable] { return FieldCodec<T>::Write(variable); },
          [&variable, decode](const nlohmann::json& j) { variable = decode(j); },
          [decode](const nlohmann::json& j) { return FieldCodec<T>::Write(decode(j)); }};
}

}  // namespace mm
