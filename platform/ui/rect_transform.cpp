/*
 * Computes pixel rectangles by nesting each element's layout in its parent's rectangle, starting
 * from the root canvas. Layout does the arithmetic for one level, and PixelRectOf climbs
 * recursively to find the parent rectangle of a single object. Offsets and added sizes are
 * multiplied by the canvas scale; anchors and pivots are fractions and are not.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/engine/object.h"
#include "platform/ui/canvas.h"

namespace mm {

// With a parent at x 100, 400 wide, anchors and pivot at 0.5, sizeDelta 100 and scale 2, the
// anchored box is 0 wide at x 300, the size is 200 and the result starts at 300 - 200 * 0.5 = 200.
ScreenRect RectTransform::Layout(const ScreenRect& parent, float scale) const {
  Vec2 boxMin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
  Vec2 boxSize{parent.width * (anchorMax.x - anchorMin.x), parent.height * (anchorMax.y - anchorMin.y)};
  Vec2 size = boxSize + sizeDelta * scale;
  Vec2 pivotAt{boxMin.x + boxSize.x * pivot.x + anchoredPosition.x * scale,
               boxMin.y + boxSize.y * pivot.y + anchoredPosition.y * scale};
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

ScreenRect RectTransform::RectIn(const Object& object, const ScreenRect& parent, float scale) {
  const auto* rt = object.GetComponent<RectTransform>();
  return rt ? rt->Layout(parent, scale) : parent;
}

Vec2 RectTransform::PivotPoint(const Object& object, const ScreenRect& rect) {
  const auto* rt = object.GetComponent<RectTransform>();
  Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  return {rect.x + rect.width * pivot.x, rect.y + rect.height * pivot.y};
}

float RectTransform::TurnOf(const Object& object) {
  float degrees = 0;
  for (const Transform* t = &object.transform(); t && !t->object().GetComponent<Canvas>(); t = t->parent())
    degrees += t->localEulerAngles().z;
  return std::fmod(degrees, 360.0f);
}

std::optional<ScreenRect> RectTransform::PixelRectOf(const Object& object) {
  // A nested canvas does not end the climb; it is laid out like any other element.
  if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRoot()) return canvas->PixelRect();
  const Transform* parent = object.transform().parent();
  if (!parent) return std::nullopt;
  auto parentRect = PixelRectOf(parent->object());
  if (!parentRect) return std::nullopt;
  const Canvas* canvas = Canvas::RootOf(object);
  return RectIn(object, *parentRect, canvas->Scale());
}

MM_REGISTER(RectTransform) {
  type.Field("anchorMin", &RectTransform::anchorMin);
  type.Field("anchorMax", &RectTransform::anchorMax);
  type.Field("pivot", &RectTransform::pivot);
  type.Field("sizeDelta", &RectTransform::sizeDelta);
  type.Field("anchoredPosition", &RectTransform::anchoredPosition);
}

}  // namespace mm
