/*
 * Carries out a press and registers it as an operation, on top of what Selectable registers.
 */
#include "platform/ui/button.h"

#include "platform/engine/object.h"

namespace mm {

void Button::Press() {
  if (!IsInteractable()) return;
  InvokeAll(onClick);
  // The loop runs over a copy, so a listener may add or remove listeners; such changes count from
  // the next press.
  for (const auto& listener : std::vector<std::function<void()>>(listeners_)) listener();
}

MM_REGISTER(Button) {
  type.Base<Selectable>();
  type.Field("onClick", &Button::onClick);
  type.Op("Press", &Button::Press);
}

}  // namespace mm
