/*
 * Keeps the shared handle to the current adapter, set on creation and emptied on a state reset.
 */
#include "game/ads/chartboost_event.h"

#include "platform/core/process_state.h"
#include "platform/engine/type_registry.h"

namespace mm {

namespace {
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { ChartboostEvent::instance = {}; });
}  // namespace

void ChartboostEvent::OnCreate() { instance = Self<ChartboostEvent>(); }

void ChartboostEvent::OnDestroy() {
  // An older adapter's end must not unregister a newer one.
  if (instance.Get() == this) instance = {};
}

MM_REGISTER(ChartboostEvent) {}

}  // namespace mm
