/*
 * Holds the named stick axes in one engine system: SetAxis writes the raw value and rate, the
 * system advances the smoothed values at the start of a frame, and the getters read either. A
 * process reset clears the axes and the warnings already given.
 */
#include "platform/input/virtual_input.h"

#include <set>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/process_state.h"
#include "platform/engine/engine.h"
#include "platform/input/axis_set.h"

namespace mm {
namespace {

class VirtualAxes : public EngineSystem {
 public:
  AxisSet axes;
  std::set<std::string, std::less<>> warned;

  // Unscaled time keeps the smoothing independent of the game's time scale.
  void OnFrameStart() override { axes.Advance(Engine::Get().clock().unscaledDelta); }

  const SmoothedAxis* Read(std::string_view name) {
    if (const SmoothedAxis* a = axes.Find(name)) return a;
    // emplace reports true only for a new name, so polling a missing axis does not flood the log.
    if (warned.emplace(name).second)
      Log::Warning("virtual input: no on-screen stick feeds the axis \"" + std::string(name) + "\"");
    return nullptr;
  }
};

VirtualAxes& Axes() {
  static VirtualAxes axes;
  return axes;
}

[[maybe_unused]] const bool kResets = ProcessState::OnReset([] {
  Axes().axes.Clear();
  Axes().warned.clear();
});

}  // namespace

float VirtualInput::GetAxis(std::string_view name) {
  const SmoothedAxis* a = Axes().Read(name);
  return a ? a->smoothed : 0;
}

float VirtualInput::GetAxisRaw(std::string_view name) {
  const SmoothedAxis* a = Axes().Read(name);
  return a ? a->raw : 0;
}

bool VirtualInput::Has(std::string_view name) { return Axes().axes.Find(name) != nullptr; }

void VirtualInput::SetAxis(const std::string& name, float value, float rate) {
  VirtualAxes& v = Axes();
  Engine::Get().AddSystem(&v, SystemPhase::Input);
  SmoothedAxis* a = v.axes.Find(name);
  if (!a) a = &v.axes.Add(name);
  // Only the raw value changes at once; the smoothed one waits for Advance.
  a->raw = Clamp(value, -1.0f, 1.0f);
  a->rate = rate;
}

}  // namespace mm
