/*
 * Registers the colour and pointer-catching fields of Graphic and asks RectTransform for the pixel
 * rectangle of its object.
 */
#include "platform/ui/graphic.h"

#include "platform/engine/object.h"
#include "platform/ui/rect_transform.h"

namespace mm {

std::optional<ScreenRect> Graphic::PixelRect() const { return RectTransform::PixelRectOf(object()); }

MM_REGISTER(Graphic) {
  type.Field("color", &Graphic::color);
  type.Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace mm
