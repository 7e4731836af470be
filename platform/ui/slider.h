#pragma once
// A slider: a value between a minimum and a maximum, set by dragging along its rectangle from left
// (minimum) to right (maximum) or by code. Every change runs the bindings and the listeners. With a
// fill element the slider is a bar (a health bar): the fill covers the share of its parent that the
// value has reached.
#include <functional>
#include <vector>

#include "platform/ui/pointer_target.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_binding.h"

namespace mm {

class Slider : public Selectable, public PointerTarget {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  // Scene data; code writes through SetValue so the range holds and listeners hear of it.
  float value = 0;
  std::vector<UiBinding> onValueChanged;
  // An element whose right edge follows the value, from its parent's left edge (0) to its right (1).
  Handle<Object> fillRect;
  // The maximum at the left: a zoom slider of fields of view, whose more zoom (the smaller field) is
  // to the right.
  bool reversed = false;

  float Value() const { return Fit(value); }
  void SetValue(float v);
  void SetMinValue(float v);
  void SetMaxValue(float v);
  // 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;
  // Where the value stands along the slider from its left edge (0) to its right (1): the share filled.
  float Position() const { return reversed ? 1 - NormalizedValue() : NormalizedValue(); }
  void SetNormalizedValue(float t);

  void AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }

  void OnCreate() override { value = Fit(value); }
  void OnEnable() override { UpdateFill(); }
  void OnPointerDown(const PointerEvent& e) override { DragTo(e.position); }
  void OnDrag(const PointerEvent& e) override { DragTo(e.position); }

 private:
  float Fit(float v) const;
  // Applies a change of value or range, keeps the value in range and notifies when it moved.
  template <class F>
  void Change(F&& change);
  void DragTo(Vec2 position);
  void Notify();
  void UpdateFill();

  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace mm
