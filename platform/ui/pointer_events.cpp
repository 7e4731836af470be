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
  Handle<Component> target;
  Vec2 pressPosition;
  Vec2 last;
};

std::unordered_map<int, Press> gPresses;

[[maybe_unused]] const bool kResets = ProcessState::OnReset([] { gPresses.clear(); });

Component* TargetOn(const Object& o) {
  for (const auto& c : o.components())
    if (!c->IsRemoved() && c->enabled() && dynamic_cast<PointerTarget*>(c.get())) return c.get();
  return nullptr;
}

Component* TargetAbove(const Object& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (Component* c = TargetOn(t->object())) return c;
  return nullptr;
}

PointerTarget* AsTarget(const Handle<Component>& h) {
  Component* c = h.Get();
  return c ? dynamic_cast<PointerTarget*>(c) : nullptr;
}

PointerEvent EventFor(int pointerId, Vec2 position, const Press& press) {
  return {pointerId, position, press.pressPosition, position - press.last};
}

}  // namespace

UiHit PointerEvents::HitTest(Vec2 position) {
  Graphic* top = nullptr;
  Canvas::ForEachGraphic([&](Graphic& g, const ScreenRect& rect, const Canvas&) {
    if (g.raycastTarget && rect.Contains(position)) top = &g;
  });
  return {top, top ? TargetAbove(top->object()) : nullptr};
}

void PointerEvents::Down(Vec2 position, int pointerId) {
  Component* target = HitTest(position).target;
  Press& press = gPresses[pointerId] = {target ? target->Self() : Handle<Component>(), position, position};
  if (auto* t = AsTarget(press.target)) t->OnPointerDown(EventFor(pointerId, position, press));
}

void PointerEvents::Move(Vec2 position, int pointerId) {
  auto it = gPresses.find(pointerId);
  if (it == gPresses.end()) return;
  if (auto* t = AsTarget(it->second.target)) t->OnDrag(EventFor(pointerId, position, it->second));
  it->second.last = position;
}

void PointerEvents::Up(Vec2 position, int pointerId) {
  auto it = gPresses.find(pointerId);
  if (it == gPresses.end()) return;
  Press press = it->second;
  gPresses.erase(it);
  PointerTarget* t = AsTarget(press.target);
  if (!t) return;
  PointerEvent e = EventFor(pointerId, position, press);
  t->OnPointerUp(e);
  if (HitTest(position).target == press.target.Get()) t->OnPointerClick(e);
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
  Component* target = HitTest(rect->center()).target;
  Click(rect->center());
  return target ? &target->object() : nullptr;
}

bool PointerEvents::IsDown(int pointerId) { return gPresses.contains(pointerId); }

}  // namespace mm
