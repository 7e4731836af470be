#pragma once
// A toggle: a click flips it; every change runs the bindings and the listeners. Its check mark object
// is shown while it is on.
#include <functional>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_binding.h"

namespace mm {

class Object;

class Toggle : public Selectable, public PointerTarget {
 public:
  bool isOn = false;
  Handle<Object> checkmark;
  std::vector<UiBinding> onValueChanged;

  void SetIsOn(bool on);
  void AddListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }

  void OnCreate() override { ShowCheckmark(); }
  void OnPointerClick(const PointerEvent&) override;

 private:
  void ShowCheckmark();
  std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace mm
