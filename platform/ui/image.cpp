/*
 * Registers Image's sprite field on top of those inherited from Graphic.
 */
#include "platform/ui/image.h"

#include "platform/engine/object.h"

namespace mm {

MM_REGISTER(Image) {
  type.Base<Graphic>();
  type.Field("sprite", &Image::sprite);
}

}  // namespace mm
