#pragma once
#include "app/options.h"

namespace mm::app {

// Runs the game with no window and no sound device at a fixed frame time: for --frames N frames, until
// a script ends, or until stopped. Returns the exit code: 0, or 1 when a script step failed.
int RunHeadless(const Options& options);

}  // namespace mm::app
