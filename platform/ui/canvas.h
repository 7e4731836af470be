#pragma once
// The root of a user interface: it covers the screen and scales its elements from a reference
// resolution, so a layout made for one screen keeps its proportions on another. A canvas inside another
// draws as part of the outer one.
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_rect.h"

namespace mm {

class Canvas : public Component {
 public:
  // A size of zero or less keeps one canvas unit to one pixel.
  Vec2 referenceResolution{800, 600};
  // 0 scales with the screen's width, 1 with its height, in between a blend of the two.
  float matchWidthOrHeight = 0;
  // The whole reference rectangle stays on screen whatever its shape: the scale is the smaller of the width's
  // and the height's, and the room left over goes to the anchors (matchWidthOrHeight is then unused). Layouts
  // made for one shape of screen then never run off a wider, taller or notched one.
  bool keepsReferenceInside = false;
  // Canvases draw from the lowest order up; the same order keeps scene order.
  int sortingOrder = 0;
  // A root canvas lays out inside the screen's safe area, clear of notches and rounded corners; one that must
  // cover the whole screen (a full-screen ad) says no.
  bool fitsSafeArea = true;

  // Pixels per canvas unit, from the size of its rectangle.
  float Scale() const;
  // The screen's safe area, or the whole screen.
  ScreenRect PixelRect() const;
  bool IsRoot() const;
  // The outermost canvas around an object, or nullptr.
  static const Canvas* RootOf(const Object& object);
  // A new object with a root canvas of its own for what shows over any scene (a notice, a stand-in ad): laid
  // out in 1280x720 units kept on screen, drawn by `sortingOrder` over the scenes' canvases, kept across
  // scene loads.
  static Object& CreateOverlay(const char* name, int sortingOrder);

  // The active root canvases in drawing order. Valid until the next call.
  static const std::vector<Canvas*>& InDrawOrder();

  // Visits every active, enabled graphic of the active root canvases in drawing order (each drawn over
  // the ones before it) as visit(Graphic&, const ScreenRect& pixels, const Canvas& root). The visitor
  // must not change the hierarchy.
  template <class F>
  static void ForEachGraphic(F&& visit) {
    for (Canvas* canvas : InDrawOrder()) canvas->Walk(canvas->object(), canvas->PixelRect(), canvas->Scale(), visit);
  }

 private:
  template <class F>
  void Walk(Object& o, const ScreenRect& rect, float scale, F& visit) const {
    for (const auto& c : o.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->IsRemoved()) visit(*g, rect, *this);
    for (Transform* child : o.transform().children()) {
      Object& c = child->object();
      if (c.activeSelf()) Walk(c, RectTransform::RectIn(c, rect, scale), scale, visit);
    }
  }
};

}  // namespace mm
