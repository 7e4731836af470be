// The "app_event" step: what the system tells the game (to the background and back, short of memory, ended, the
// GL context lost), put on SDL's queue as the system does. Headless there is no queue to put it on.
#include "platform/automation/step.h"
#include "platform/desktop/desktop_loop.h"

namespace mm::app {

namespace {

[[maybe_unused]] const bool kRegistered = StepKinds::Register("app_event", [](StepArgs& a) {
  const std::string name = a.String("event");
  if (name == "context_lost")
    return std::make_unique<InstantStep>([] {
      if (!PushContextLoss()) return StepResult::Failed("an app event needs the window: drop --headless");
      return StepResult::Done();
    });
  const std::pair<const char*, AppEvent> events[] = {{"background", AppEvent::Background},
                                                     {"foreground", AppEvent::Foreground},
                                                     {"low_memory", AppEvent::LowMemory},
                                                     {"terminating", AppEvent::Terminating}};
  for (auto [known, event] : events)
    if (name == known)
      return std::make_unique<InstantStep>([event] {
        if (!PushAppEvent(event)) return StepResult::Failed("an app event needs the window: drop --headless");
        return StepResult::Done();
      });
  throw ScriptError("\"event\" is one of background, foreground, low_memory, terminating, context_lost, not \"" + name +
                    "\"");
});

}  // namespace

}  // namespace mm::app
