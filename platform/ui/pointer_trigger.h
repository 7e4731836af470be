#pragma once
// Bindings run when the pointer goes down on an element, comes up again and clicks it: the hold
// buttons of the player's controls (fire while held, run while held).
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_binding.h"

namespace mm {

class PointerTrigger : public Component, public PointerTarget {
 public:
  std::vector<UiBinding> onPointerDown;
  std::vector<UiBinding> onPointerUp;
  std::vector<UiBinding> onPointerClick;

  void OnPointerDown(const PointerEvent&) override { InvokeAll(onPointerDown); }
  // Also when the element was hidden while held, so a held control is always let go.
  void OnPointerUp(const PointerEvent&) override { InvokeAll(onPointerUp); }
  void OnPointerClick(const PointerEvent&) override { InvokeAll(onPointerClick); }
};

}  // namespace mm
