// A click on a user-interface object, the way a player taps it: a pointer click at the centre of its
// rectangle, taken by whatever lies on top there. The step fails when the click did not reach the object
// (covered by a panel, nothing there takes clicks) or reached it while it is not interactable. What the
// click hits is judged before it is delivered: a button that closes its own dialogue is gone afterwards.
#include <algorithm>

#include "platform/automation/object_paths.h"
#include "platform/automation/step.h"
#include "platform/engine/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace mm {

namespace {

// The object itself or one of its ancestors (a tap on a button's label reaches the button).
bool Reaches(const Object& taker, const Object& clicked) {
  for (const Transform* t = &clicked.transform(); t; t = t->parent())
    if (&t->object() == &taker) return true;
  return false;
}

StepResult Judge(const UiHit& hit, const Object& clicked) {
  std::string path = clicked.Path();
  if (!hit.target) {
    if (!hit.graphic) return StepResult::Failed("nothing at the centre of " + path + " takes a click");
    return StepResult::Failed("the click on " + path + " went to " + hit.graphic->object().Path() + ", which covers it");
  }
  if (!Reaches(*hit.target, clicked))
    return StepResult::Failed("the click on " + path + " went to " + hit.target->Path() + ", which covers it");
  auto controls = hit.target->GetComponents<Selectable>();
  if (!controls.empty() && std::none_of(controls.begin(), controls.end(), [](auto* c) { return c->IsInteractable(); }))
    return StepResult::Failed(hit.target->Path() + " is not interactable");
  return StepResult::Done();
}

StepResult Click(const std::string& path) {
  PathLookup found = FindUniqueObject(path);
  if (!found.object) return StepResult::Failed(found.error);
  const Object& o = *found.object;
  auto rect = RectTransform::PixelRectOf(o);
  if (!o.activeInHierarchy()) return StepResult::Failed(path + " is not active");
  if (!rect) return StepResult::Failed(path + " is on no canvas");
  StepResult verdict = Judge(PointerEvents::HitTest(rect->center()), o);
  PointerEvents::Click(rect->center());
  return verdict;
}

[[maybe_unused]] const bool kRegistered = StepKinds::Register("click", [](StepArgs& args) {
  return std::make_unique<InstantStep>([path = args.Path("path")] { return Click(path); });
});

}  // namespace

}  // namespace mm
