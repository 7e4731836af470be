/*
 * Keeps one process-wide flag that the first quit request sets and logs; later requests do
 * nothing, and a process-state reset clears it.
 */
#include "platform/core/application.h"

#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace mm {

namespace {

bool quitting = false;
[[maybe_unused]] const bool kRegistered = ProcessState::OnReset([] { quitting = false; });

}  // namespace

void Application::Quit() {
  if (quitting) return;
  quitting = true;
  Log::Info("Application: quitting");
}

bool Application::IsQuitting() { return quitting; }

}  // namespace mm
