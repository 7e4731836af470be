// Hub events in scripts: the "raise" step raises one by its name, as gameplay raises it (the last
// target's hit raises GameCompleted, a bottle on the ground GameFailed), so a screen can be driven to
// its outcome before or without the gameplay that leads there.
#include <string>

#include "game/state/event_manager.h"
#include "platform/automation/step.h"

namespace mm::app {

namespace {

GameEvent* EventNamed(const std::string& name) {
  for (GameEvent* event : EventManager::All())
    if (event->name() == name) return event;
  return nullptr;
}

std::unique_ptr<Step> MakeRaise(StepArgs& args) {
  std::string name = args.String("event");
  GameEvent* event = EventNamed(name);
  if (!event) throw ScriptError("\"event\": the hub has no event \"" + name + "\"");
  return std::make_unique<InstantStep>([event] {
    event->Raise();
    return StepResult::Done();
  });
}

[[maybe_unused]] const bool kRegistered = StepKinds::Register("raise", MakeRaise);

}  // namespace

}  // namespace mm::app
