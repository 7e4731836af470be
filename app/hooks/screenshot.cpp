// The "screenshot" step: a picture of the next frame the window draws, written as a PNG; scripts take
// pictures of a level at its start and at its end with it. Headless there is nothing to take.
#include "platform/automation/step.h"
#include "platform/desktop/screenshot.h"

namespace mm::app {

namespace {

class Screenshot : public Step {
 public:
  explicit Screenshot(std::string path) : path_(std::move(path)) {}

  StepResult Update() override {
    if (ticket_ < 0) {
      ticket_ = ScreenshotQueue::Ask(path_);
      if (ticket_ < 0) return StepResult::Failed("a screenshot needs the window: drop --headless");
      return StepResult::Running();
    }
    std::optional<std::string> outcome = ScreenshotQueue::Outcome(ticket_);
    if (!outcome) return StepResult::Running();
    return outcome->empty() ? StepResult::Done() : StepResult::Failed(*outcome);
  }

 private:
  std::string path_;
  int ticket_ = -1;
};

[[maybe_unused]] const bool kRegistered = StepKinds::Register("screenshot", [](StepArgs& a) {
  std::string path = a.String("path");
  if (path.empty()) throw ScriptError("\"path\" names the picture's file");
  return std::make_unique<Screenshot>(std::move(path));
});

}  // namespace

}  // namespace mm::app
