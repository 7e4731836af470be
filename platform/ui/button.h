#pragma once
// A button: a click while interactable runs its scene bindings, then the listeners added by code.
#include <functional>
#include <vector>

#include "platform/ui/pointer_target.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_binding.h"

namespace mm {

class Button : public Selectable, public PointerTarget {
 public:
  std::vector<UiBinding> onClick;

  // The listener must not outlive what it captures; RemoveAllListeners before that goes.
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // What a click does; nothing when not interactable.
  void Press();

  void OnPointerClick(const PointerEvent&) override { Press(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace mm
