#include "platform/input/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/trace.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/handle.h"
#include "platform/engine/time.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace mm {
namespace {

std::optional<ScreenRect> RectOf(const Selectable& s) {
  const auto* g = s.object().GetComponent<Graphic>();
  return g ? g->PixelRect() : std::nullopt;
}

Vec2 Centre(const ScreenRect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// What a tap would reach: interactable, shown, and not covered by a dialogue over it.
bool Reachable(const Selectable& s) {
  if (!s.IsInteractable()) return false;
  auto rect = RectOf(s);
  return rect && rect->width > 0 && PointerEvents::HitTest(Centre(*rect)).target == &s.object();
}

// One stop per object: of several controls on one object, the last that is interactable (a piece of a
// picture that carries a slider only to be drawn as one).
bool StopOfItsObject(const Selectable& s) {
  const Selectable* last = nullptr;
  for (const Selectable* c : s.object().GetComponents<Selectable>())
    if (c->IsInteractable()) last = c;
  return last == &s;
}

std::vector<Selectable*> Candidates() {
  std::vector<Selectable*> out;
  for (Selectable* s : FindComponents<Selectable>())
    if (Reachable(*s) && StopOfItsObject(*s)) out.push_back(s);
  return out;
}

// The top-left control of the screen: where a first press starts.
Selectable* First(const std::vector<Selectable*>& all) {
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (Selectable* s : all) {
    Vec2 c = Centre(*RectOf(*s));
    float score = -c.y * 4 + c.x;
    if (score < bestScore) bestScore = score, best = s;
  }
  return best;
}

// How far apart two spans are along one axis; 0 when they overlap.
float Gap(float aLow, float aHigh, float bLow, float bHigh) { return std::max({0.0f, bLow - aHigh, aLow - bHigh}); }

// The nearest control lying wholly beyond this one in that direction; sideways, the gap between the
// two counts half again, so the next row's control comes before one further off to the side (and a
// narrow tab still leads down into its page's first row rather than to the buttons under it).
Selectable* Towards(const Selectable& from, Vec2 dir, const std::vector<Selectable*>& all) {
  constexpr float kTolerance = 2;
  const ScreenRect a = *RectOf(from);
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (Selectable* s : all) {
    if (s == &from) continue;
    const ScreenRect b = *RectOf(*s);
    const bool beyond = dir.x > 0   ? b.x >= a.x + a.width - kTolerance
                        : dir.x < 0 ? b.x + b.width <= a.x + kTolerance
                        : dir.y > 0 ? b.y >= a.y + a.height - kTolerance
                                    : b.y + b.height <= a.y + kTolerance;
    if (!beyond) continue;
    const Vec2 d = Centre(b) - Centre(a);
    const float along = d.x * dir.x + d.y * dir.y;
    const float aside =
        dir.x != 0 ? Gap(a.y, a.y + a.height, b.y, b.y + b.height) : Gap(a.x, a.x + a.width, b.x, b.x + b.width);
    const float score = along + aside * 1.5f;
    if (score < bestScore) bestScore = score, best = s;
  }
  return best;
}

// One axis of a stick or d-pad as presses: one when pushed past half, then repeats while held.
class AxisPresses {
 public:
  int Update(float value, float now) {
    const int dir = value > 0.5f ? 1 : value < -0.5f ? -1 : 0;
    if (dir != held_) {
      held_ = dir;
      next_ = now + UiFocus::kRepeatDelay;
      return dir;
    }
    if (dir == 0 || now < next_) return 0;
    next_ = now + UiFocus::kRepeatEvery;
    return dir;
  }
  void Reset() { held_ = 0; }

 private:
  int held_ = 0;
  float next_ = 0;
};

class FocusSystem final : public EngineSystem {
 public:
  FocusSystem() { Engine::Get().AddSystem(this, SystemPhase::Input); }

  Handle<Selectable> focused;
  bool shown = false;

  void OnFrameStart() override {
    if (PointerEvents::PressCount() != pointerPresses_) {
      pointerPresses_ = PointerEvents::PressCount();
      shown = false;
    }
    if (Cursor::Locked()) {
      for (auto* a : axes_) a->Reset();
      return;
    }
    const float now = Time::Unscaled();
    // A finger on an on-screen stick (the shop's turntable) feeds the stick's axes too: that is no pad.
    const bool fingerOnStick = PointerEvents::AnyDown();
    auto stick = [&](std::string_view name) { return fingerOnStick ? 0.0f : Stick(name); };
    const int x = Pressed(UiFocus::kRight, UiFocus::kLeft) +
                  Combine(dpadX_.Update(Axis(UiFocus::kDpadX), now), stickX_.Update(stick(UiFocus::kStickX), now));
    const int y = Pressed(UiFocus::kUp, UiFocus::kDown) +
                  Combine(dpadY_.Update(Axis(UiFocus::kDpadY), now), stickY_.Update(stick(UiFocus::kStickY), now));
    if (x != 0) UiFocus::Move({static_cast<float>(x > 0 ? 1 : -1), 0});
    if (y != 0) UiFocus::Move({0, static_cast<float>(y > 0 ? 1 : -1)});
    if (Down(UiFocus::kSubmit)) UiFocus::Submit();
  }
  void OnReset() override {
    focused = {};
    shown = false;
    pointerPresses_ = 0;
    for (auto* a : axes_) a->Reset();
  }

 private:
  static int Pressed(std::string_view plus, std::string_view minus) {
    return (Down(plus) ? 1 : 0) - (Down(minus) ? 1 : 0);
  }
  // Names the game's input does not have (a test's own) read as never pressed, quietly.
  static bool Down(std::string_view name) { return Input::Knows(name) && Input::GetButtonDown(name); }
  static float Axis(std::string_view name) { return Input::Knows(name) ? Input::GetAxisRaw(name) : 0.0f; }
  static float Stick(std::string_view name) { return VirtualInput::Has(name) ? VirtualInput::GetAxisRaw(name) : 0.0f; }
  static int Combine(int a, int b) { return a != 0 ? a : b; }

  int pointerPresses_ = 0;
  AxisPresses dpadX_, dpadY_, stickX_, stickY_;
  std::array<AxisPresses*, 4> axes_{&dpadX_, &dpadY_, &stickX_, &stickY_};
};

FocusSystem& System() {
  static FocusSystem system;
  return system;
}

[[maybe_unused]] const bool kStarted = (System(), true);

// Scripted runs follow the focus by these lines.
void Set(Selectable* control) {
  System().focused = control ? control->Self<Selectable>() : Handle<Selectable>{};
  if (control && Trace::Active()) Trace::Emit("focus", {{"object", control->object().Path()}});
}

// The focus as it stands, moved to the screen's first control when it has none or its control went.
Selectable* Current(const std::vector<Selectable*>& all) {
  Selectable* f = System().focused.Get();
  if (f && Reachable(*f)) return f;
  Set(First(all));
  return nullptr;
}

void Step(Slider& slider, float dir) {
  const float step = slider.wholeNumbers ? 1.0f : (slider.maxValue - slider.minValue) * UiFocus::kSliderStep;
  slider.SetValue(slider.Value() + dir * step);
}

}  // namespace

Object* UiFocus::Shown() {
  Selectable* f = System().focused.Get();
  return System().shown && f && f->IsActiveAndEnabled() ? &f->object() : nullptr;
}

Selectable* UiFocus::Focused() { return System().focused.Get(); }

void UiFocus::Move(Vec2 direction) {
  const auto all = Candidates();
  Selectable* f = Current(all);
  const bool wasShown = System().shown;
  System().shown = System().focused.Get() != nullptr;
  // The first press shows where the focus is; the next ones move it.
  if (!f || !wasShown || f->TakeDirection(direction)) return;
  if (auto* slider = dynamic_cast<Slider*>(f); slider && direction.y == 0) {
    Step(*slider, direction.x);
    return;
  }
  if (Selectable* next = Towards(*f, direction, all)) Set(next);
}

void UiFocus::Submit() {
  const auto all = Candidates();
  Selectable* f = Current(all);
  const bool wasShown = System().shown;
  System().shown = System().focused.Get() != nullptr;
  if (!f || !wasShown) return;
  f->TakeSubmit();
  if (auto* button = f->object().GetComponent<Button>()) button->Press();
  if (auto* toggle = f->object().GetComponent<Toggle>(); toggle && toggle->IsInteractable())
    toggle->SetIsOn(!toggle->isOn);
}

void UiFocus::Focus(Selectable* control) {
  Set(control);
  System().shown = control != nullptr;
}

void UiFocus::Hide() { System().shown = false; }

}  // namespace mm
