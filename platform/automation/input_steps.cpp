// Steps that act as the player's devices: named buttons and axes, the keys, the on-screen sticks' axes.
// What a step sets holds until a later step changes it; a press set between frames is "down" for the
// next frame, so a tap is a press, a wait of one frame and a release.
#include <cmath>
#include <variant>

#include "platform/automation/step.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"

namespace mm {

namespace {

constexpr double kStickRate = 3;  // the on-screen sticks' default smoothing

// The input reports a name it does not know with an error line; the step then fails with that line.
StepResult Refused(const std::function<void()>& act) {
  std::string error;
  int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error && error.empty()) error = text;
  });
  act();
  Log::RemoveSink(sink);
  return error.empty() ? StepResult::Done() : StepResult::Failed(error);
}

float AxisValue(StepArgs& args) {
  double v = args.Number("value");
  if (v < -1 || v > 1) throw ScriptError("\"value\" of an axis must be in -1..1");
  return static_cast<float>(v);
}

std::unique_ptr<Step> MakeButton(StepArgs& args, bool held) {
  std::string name = args.String("button");
  return std::make_unique<InstantStep>([name, held] { return Refused([&] { Input::SetButton(name, held); }); });
}

std::unique_ptr<Step> MakeAxis(StepArgs& args) {
  std::string name = args.String("name");
  float value = AxisValue(args);
  return std::make_unique<InstantStep>([name, value] { return Refused([&] { Input::SetAxis(name, value); }); });
}

std::unique_ptr<Step> MakeVirtualAxis(StepArgs& args) {
  std::string name = args.String("name");
  float value = AxisValue(args);
  auto rate = static_cast<float>(args.OptionalNumber("rate", kStickRate));
  if (rate <= 0) throw ScriptError("\"rate\" must be more than 0 units per second");
  return std::make_unique<InstantStep>([name, value, rate] {
    VirtualInput::SetAxis(name, value, rate);
    return StepResult::Done();
  });
}

std::unique_ptr<Step> MakeKey(StepArgs& args, bool held) {
  std::string name = args.String("key");
  auto key = KeyCodeFromName(name);
  if (!key) throw ScriptError("no key named \"" + name + "\"");
  return std::make_unique<InstantStep>([key = *key, held] {
    Input::SetKey(key, held);
    return StepResult::Done();
  });
}

// The window losing the player's attention, and getting it back.
std::unique_ptr<Step> MakeWindowFocus(StepArgs& args) {
  Value focused = args.Argument("focused");
  if (!std::holds_alternative<bool>(focused)) throw ScriptError("\"focused\" must be true or false");
  return std::make_unique<InstantStep>([on = std::get<bool>(focused)] {
    Input::SetFocus(on);
    return StepResult::Done();
  });
}

[[maybe_unused]] const bool kRegistered =
    StepKinds::Register("press", [](StepArgs& a) { return MakeButton(a, true); }) &&
    StepKinds::Register("release", [](StepArgs& a) { return MakeButton(a, false); }) &&
    StepKinds::Register("axis", MakeAxis) && StepKinds::Register("virtual_axis", MakeVirtualAxis) &&
    StepKinds::Register("key_down", [](StepArgs& a) { return MakeKey(a, true); }) &&
    StepKinds::Register("key_up", [](StepArgs& a) { return MakeKey(a, false); }) &&
    StepKinds::Register("window_focus", MakeWindowFocus);

}  // namespace

}  // namespace mm
