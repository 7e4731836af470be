/*
 * Holds the surface size in two process-wide variables that a process reset puts back to the
 * default. SetSize keeps both at 1 or more, so a ratio of them never divides by zero.
 */
#include "platform/render/screen.h"

#include <algorithm>

#include "platform/core/process_state.h"

namespace mm {

namespace {
int gWidth = Screen::kDefaultWidth, gHeight = Screen::kDefaultHeight;
[[maybe_unused]] const bool kResets = ProcessState::OnReset([] { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); });
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::SetSize(int width, int height) {
  gWidth = std::max(width, 1);
  gHeight = std::max(height, 1);
}

}  // namespace mm
