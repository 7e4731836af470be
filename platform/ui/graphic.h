#pragma once
// Something a canvas draws: it has a colour and, unless told otherwise, catches the pointer, so a
// graphic over another element blocks it.
#include <optional>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/ui/screen_rect.h"

namespace mm {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // Empty when the object is in no canvas.
  std::optional<ScreenRect> PixelRect() const;
};

}  // namespace mm
