/*
 * Registers the string, font size and alignment of Text after Graphic's fields.
 */
#include "platform/ui/text.h"

#include "platform/engine/object.h"

namespace mm {

MM_REGISTER(Text) {
  type.Base<Graphic>();
  type.Field("text", &Text::text);
  type.Field("fontSize", &Text::fontSize);
  type.Field("alignment", &Text::alignment);
}

}  // namespace mm
