/*
 * Turns pointer positions into press, drag, release and click calls on an object's pointer
 * targets. Down finds the object under the pointer and stores it by pointer id; Move and Up
 * deliver to that stored object wherever the pointer has gone since, and do nothing for an id with
 * no press. A process reset empties the shared table of presses.
 */
#include "platform/ui/pointer_events.h"

#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/engine/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_target.h"

namespace mm {
namespace {

struct Press {
  Handle<Object> target;
  Vec2 pressPosition;
  Vec2 last;
};

std::unordered_map<int, Press> gPresses;
int gPressCount = 0;

[[maybe_unused]] const bool kResets = ProcessState::OnReset([] {
  gPresses.clear();
  gPressCount = 0;
});

PointerTarget* AsTarget(Component& c) { return c.enabled() ? dynamic_cast<PointerTarget*>(&c) : nullptr; }

bool HasTarget(const Object& o) {
  for (const auto& c : o.components())
    if (!c->IsRemoved() && AsTarget(*c)) return true;
  return false;
}

Object* TargetAbove(Object& o) {
  for (Transform* t = &o.transform(); t; t = t->parent())
    if (HasTarget(t->object())) return &t->object();
  return nullptr;
}

// Every enabled pointer target on the object hears the event, in component order.
template <class F>
void Send(const Handle<Object>& target, F&& deliver) {
  Object* o = target.Get();
  if (!o) return;
  // A copy, because a handler may add or remove components; one removed by an earlier handler is
  // skipped below.
  for (const auto& c : std::vector<std::shared_ptr<Component>>(o->components()))
    if (!c->IsRemoved())
      if (PointerTarget* t = AsTarget(*c)) deliver(*t);
}

// The delta counts from the last position: pressed at x 10 and moved to 14 and then 20, the drags
// report 4 and 6.
PointerEvent EventFor(int pointerId, Vec2 position, const Press& press) {
  return {pointerId, position, press.pressPosition, position - press.last};
}

}  // namespace

UiHit PointerEvents::HitTest(Vec2 position) {
  Graphic* top = nullptr;
  Canvas::ForEachGraphic([&](Graphic& g, const ScreenRect& rect, const Canvas&) {
    // Later graphics are drawn over earlier ones, so the last hit is the topmost; it blocks what
    // it covers even when no target is found for it.
    if (g.raycastTarget && rect.Contains(position)) top = &g;
  });
  return {top, top ? TargetAbove(top->object()) : nullptr};
}

void PointerEvents::Down(Vec2 position, int pointerId) {
  ++gPressCount;
  // A second down without an up (a lost release) lets go of the first press, so nothing stays held.
  if (auto it = gPresses.find(pointerId); it != gPresses.end()) {
    Press old = it->second;
    gPresses.erase(it);
    PointerEvent e = EventFor(pointerId, position, old);
    Send(old.target, [&](PointerTarget& t) { t.OnPointerUp(e); });
  }
  Object* target = HitTest(position).target;
  Press& press = gPresses[pointerId] = {target ? target->Self() : Handle<Object>(), position, position};
  PointerEvent e = EventFor(pointerId, position, press);
  Send(press.target, [&](PointerTarget& t) { t.OnPointerDown(e); });
}

void PointerEvents::Move(Vec2 position, int pointerId) {
  auto it = gPresses.find(pointerId);
  if (it == gPresses.end()) return;
  Press& press = it->second;
  PointerEvent e = EventFor(pointerId, position, press);
  // After the event is made, or its delta would be zero; before the handlers run, as one may end
  // this press.
  press.last = position;
  Send(press.target, [&](PointerTarget& t) { t.OnDrag(e); });
}

void PointerEvents::Up(Vec2 position, int pointerId) {
  auto it = gPresses.find(pointerId);
  if (it == gPresses.end()) return;
  Press press = it->second;
  // Erased first, so the pointer no longer counts as down when the handlers run.
  gPresses.erase(it);
  PointerEvent e = EventFor(pointerId, position, press);
  Send(press.target, [&](PointerTarget& t) { t.OnPointerUp(e); });
  // A click needs the release to land on the object pressed; the first test keeps a press and
  // release over nothing from matching as null and null.
  if (press.target && HitTest(position).target == press.target.Get())
    Send(press.target, [&](PointerTarget& t) { t.OnPointerClick(e); });
}

void PointerEvents::Click(Vec2 position, int pointerId) {
  Down(position, pointerId);
  Up(position, pointerId);
}

Object* PointerEvents::ClickAtCentre(const Object& object) {
  auto rect = RectTransform::PixelRectOf(object);
  if (!rect || !object.activeInHierarchy()) {
    Log::Warning("click on " + object.Path() + ": it is not on an active canvas");
    return nullptr;
  }
  // Looked up before the click, whose handlers may change the screen; it can be another object
  // that covers this one.
  Object* target = HitTest(rect->center()).target;
  Click(rect->center());
  return target;
}

int PointerEvents::PressCount() { return gPressCount; }

bool PointerEvents::IsDown(int pointerId) { return gPresses.contains(pointerId); }
bool PointerEvents::AnyDown() { return !gPresses.empty(); }

}  // namespace mm
