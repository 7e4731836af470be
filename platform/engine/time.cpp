#include "platform/engine/time.h"

namespace mm {

// The frame time of the running frame follows at once: a scene that freezes in a start loses no time.
void Time::SetScale(float scale) {
  clock_.scale = scale < 0 ? 0 : scale;
  clock_.delta = clock_.unscaledDelta * clock_.scale;
}

}  // namespace mm
