#pragma once
#include "app/options.h"

namespace mm::app {

// Runs the game in a window with sound; with --frames N it stops after N frames (and writes the
// --screenshot of the last). Returns the exit code; throws StartError when there is no window.
int RunWindowed(const Options& options);

}  // namespace mm::app
