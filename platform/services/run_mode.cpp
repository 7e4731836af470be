/*
 * Keeps one process-wide flag that starts off and is switched off again by a process reset.
 */
#include "platform/services/run_mode.h"

#include "platform/core/process_state.h"

namespace mm {

namespace {
bool editor = false;
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { editor = false; });
}  // namespace

bool RunMode::IsEditor() { return editor; }
void RunMode::SetEditor(bool on) { editor = on; }

}  // namespace mm
