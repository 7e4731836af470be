#pragma once
// The base of the controls: a control that is not interactable ignores the pointer but still blocks
// what lies under it.
#include "platform/core/math.h"
#include "platform/engine/component.h"

namespace mm {

class Selectable : public Component {
 public:
  bool interactable = true;

  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
  // With the focus on it, a control may take a press of a direction for itself (a piece held to be moved):
  // true keeps the focus where it is.
  virtual bool TakeDirection(Vec2) { return false; }
  // With the focus on it, Submit pressed (buttons and toggles have their own press).
  virtual void TakeSubmit() {}
};

}  // namespace mm
