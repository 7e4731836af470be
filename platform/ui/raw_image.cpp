/*
 * Registers RawImage's texture field in addition to those from Graphic.
 */
#include "platform/ui/raw_image.h"

#include "platform/engine/object.h"

namespace mm {

MM_REGISTER(RawImage) {
  type.Base<Graphic>();
  type.Field("texture", &RawImage::texture);
}

}  // namespace mm
