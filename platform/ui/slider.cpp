/*
 * Turns pointer positions and set values into one fitted value. A press or drag becomes a fraction
 * of the slider's width, then a value through SetValue; that and the range setters pass through
 * Change, which refits, moves the fill and notifies. Bindings run before listeners.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object.h"
#include "platform/ui/rect_transform.h"

namespace mm {

float Slider::Fit(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { Change([&] { value = v; }); }

void Slider::SetMinValue(float v) { Change([&] { minValue = v; }); }

void Slider::SetMaxValue(float v) { Change([&] { maxValue = v; }); }

template <class F>
void Slider::Change(F&& change) {
  float before = Value();
  change();
  value = Fit(value);
  // Runs even when the value stays, because a new range moves the fill too: 5 of 0..10 is half, 5
  // of 0..20 a quarter.
  UpdateFill();
  if (value != before) Notify();
}

void Slider::UpdateFill() {
  Object* fill = fillRect.Get();
  auto* rect = fill ? fill->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  rect->anchorMin.x = 0;
  rect->anchorMax.x = Position();
}

float Slider::NormalizedValue() const {
  return maxValue == minValue ? 0 : InverseLerp(minValue, maxValue, Value());
}

void Slider::SetNormalizedValue(float t) { SetValue(LerpUnclamped(minValue, maxValue, Clamp01(t))); }

void Slider::DragTo(Vec2 position) {
  if (!IsInteractable()) return;
  auto rect = RectTransform::PixelRectOf(object());
  if (!rect || rect->width <= 0) return;
  const float along = (position.x - rect->x) / rect->width;
  // With a range of 20..60, a press a quarter along gives 30, or 50 when reversed.
  SetNormalizedValue(reversed ? 1 - along : along);
}

void Slider::Notify() {
  InvokeAll(onValueChanged);
  float v = Value();
  // Walks a copy, so a listener may add or remove listeners without breaking the loop.
  for (const auto& listener : std::vector<std::function<void(float)>>(listeners_)) listener(v);
}

MM_REGISTER(Slider) {
  type.Base<Selectable>();
  type.Field("minValue", &Slider::minValue);
  type.Field("maxValue", &Slider::maxValue);
  type.Field("wholeNumbers", &Slider::wholeNumbers);
  type.Field("value", &Slider::value);
  type.Field("onValueChanged", &Slider::onValueChanged);
  type.Field("fillRect", &Slider::fillRect);
  type.Field("reversed", &Slider::reversed);
  type.Op("SetValue", &Slider::SetValue);
}

}  // namespace mm
