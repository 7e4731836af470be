#pragma once
// A call bound in scene data: a named operation of a component type on a target object, with an
// optional fixed argument. Buttons, toggles, sliders and pointer triggers run lists of them:
//   {"target": "/Canvas/Controller", "component": "_UIController", "operation": "ModeSelect",
//    "argument": "easymode"}
#include <string>
#include <vector>

#include "platform/engine/field_codec.h"
#include "platform/engine/handle.h"
#include "platform/engine/value.h"

namespace mm {

class Object;

struct UiBinding {
  Handle<Object> target;
  std::string component;
  std::string operation;
  Value argument;

  // Logs and skips a target that is gone or lacks the component.
  void Invoke() const;
};

void InvokeAll(const std::vector<UiBinding>& bindings);

// Reading checks that the component type exists and has the operation with an argument that fits.
template <>
struct FieldCodec<UiBinding> {
  static void Read(UiBinding& out, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json Write(const UiBinding& b);
  static void Copy(UiBinding& d, const UiBinding& s, const CopyContext& ctx);
};

}  // namespace mm
