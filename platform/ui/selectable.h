#pragma once
// The base of the controls: a control that is not interactable ignores the pointer but still blocks
// what lies under it.
#include "platform/engine/component.h"

namespace mm {

class Selectable : public Component {
 public:
  bool interactable = true;

  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
};

}  // namespace mm
