#pragma once
// Where a user-interface element sits inside its parent's rectangle: anchors (fractions of the parent),
// a pivot (fraction of the element), a size added to the anchored box and an offset of the pivot, in
// canvas units. An object of a canvas without one fills its parent.
#include <optional>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/ui/screen_rect.h"

namespace mm {

class Object;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};

  // This element's rectangle inside `parent`, both in pixels, with the canvas scale `scale`.
  ScreenRect Layout(const ScreenRect& parent, float scale) const;

  // The pixel rectangle of any object of a canvas; empty when the object is in no canvas.
  static std::optional<ScreenRect> PixelRectOf(const Object& object);
  // The rectangle of an object inside `parent`: its own layout, or `parent` itself without one.
  static ScreenRect RectIn(const Object& object, const ScreenRect& parent, float scale);
  // The pixel point of `rect` that the object turns about: its pivot (the centre without a layout).
  static Vec2 PivotPoint(const Object& object, const ScreenRect& rect);
  // Degrees (0..360) counter-clockwise that the object is drawn turned by about its pivot: the sum of the z
  // angles of its transform and its ancestors' up to the canvas (an arrow on the HUD). Rectangles and
  // hit tests ignore turning.
  static float TurnOf(const Object& object);
};

}  // namespace mm
