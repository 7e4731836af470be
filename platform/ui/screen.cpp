/*
 * Holds the screen size in two process-wide integers, which start at the defaults and return to
 * them on a process state reset. SetSize raises zero and negative sides to 1.
 */
#include "platform/ui/screen.h"

#include <algorithm>

#include "platform/core/process_state.h"

namespace mm {
namespace {

int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;

[[maybe_unused]] const bool kResets = ProcessState::OnReset([] {
  gWidth = Screen::kDefaultWidth;
  gHeight = Screen::kDefaultHeight;
});

}  // namespace

int Screen::Width() { return gWidth; }
int Screen::Height() { return gHeight; }
Vec2 Screen::Size() { return {static_cast<float>(gWidth), static_cast<float>(gHeight)}; }

void Screen::SetSize(int width, int height) {
  gWidth = std::max(width, 1);
  gHeight = std::max(height, 1);
}

}  // namespace mm
