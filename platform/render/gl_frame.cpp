/*
 * Empties the per-frame lists; camera and environment keep their last values.
 */
#include "platform/render/gl_frame.h"

namespace mm {

void GlFrame::Clear() {
  items.clear();
  pointLights.clear();
  particles.clear();
  lines.clear();
}

}  // namespace mm
