/*
 * Keeps the reset steps in a function-local static, built on first use, so static initialisers in
 * other source files can register safely in whatever order they run.
 */
#include "platform/core/process_state.h"

#include <vector>

namespace mm {

namespace {
std::vector<std::function<void()>>& Steps() {
  static std::vector<std::function<void()>> steps;
  return steps;
}
}  // namespace

bool ProcessState::OnReset(std::function<void()> reset) {
  Steps().push_back(std::move(reset));
  return true;
}

void ProcessState::Reset() {
  for (auto& step : Steps()) step();
}

}  // namespace mm
