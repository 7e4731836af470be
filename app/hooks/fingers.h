#pragma once
// Fingers on the touch screen for scripts: in the window they go on SDL's queue as the system puts them,
// headless straight to the pointers, as the window's devices would hand them on.
#include "platform/core/math.h"
#include "platform/desktop/desktop_loop.h"

namespace mm::app {

// `at` in pixels from the lower-left corner; `finger` 1 to kMaxFinger.
void Touch(TouchPhase phase, int finger, Vec2 at);

inline constexpr int kMaxFinger = 10;

}  // namespace mm::app
