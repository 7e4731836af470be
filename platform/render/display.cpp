/*
 * Holds one display choice for the process, puts what is set into range before storing it, and
 * counts the changes.
 */
#include "platform/render/display.h"

#include <algorithm>

#include "platform/core/process_state.h"

namespace mm {
namespace {

DisplayChoice choice;
int revision = 0;

[[maybe_unused]] const bool kReset = ProcessState::OnReset([] {
  choice = {};
  ++revision;
});

}  // namespace

const DisplayChoice& Display::Choice() { return choice; }

void Display::Set(DisplayChoice next) {
  if (next.frameCap < 1) next.frameCap = DisplayChoice::kDisplayRate;
  next.renderScale = std::clamp(next.renderScale, DisplayChoice::kMinRenderScale, 1.0f);
  // Compared after the clamping: with the scale at 0.5, asking for 0.2 changes nothing.
  if (next == choice) return;
  choice = next;
  ++revision;
}

int Display::Revision() { return revision; }

}  // namespace mm
