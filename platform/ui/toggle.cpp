/*
 * Flips a toggle on a click while it is interactable, and passes each change to the check mark,
 * bindings and listeners.
 */
#include "platform/ui/toggle.h"

#include "platform/engine/object.h"

namespace mm {

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  // Stored before anyone is told, so a handler that sets the same state again returns at once
  // instead of recursing.
  isOn = on;
  ShowCheckmark();
  InvokeAll(onValueChanged);
  for (const auto& listener : std::vector<std::function<void(bool)>>(listeners_)) listener(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::ShowCheckmark() {
  if (Object* mark = checkmark.Get()) mark->SetActive(isOn);
}

MM_REGISTER(Toggle) {
  type.Base<Selectable>();
  type.Field("isOn", &Toggle::isOn);
  type.Field("checkmark", &Toggle::checkmark);
  type.Field("onValueChanged", &Toggle::onValueChanged);
  type.Op("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace mm
