/*
 * Runs a script's steps in order between frames. One call works through as many steps as finish at
 * once and returns at the first that is still running, which the next call updates again. A
 * failure or the end of the list settles the state for good.
 */
#include "platform/automation/script_runner.h"

#include "platform/core/application.h"
#include "platform/core/trace.h"

namespace mm {

unsigned long long ScriptRunner::Pauses() { return pauses_; }

ScriptRunner::State ScriptRunner::BeforeFrame() {
  ++pauses_;
  auto& lines = script_.lines();
  while (state_ == State::Running && next_ < lines.size()) {
    ScriptLine& line = lines[next_];
    // Checked before each update, so a script whose last step quits the game still passes.
    if (Application::IsQuitting()) {
      failure_ = "line " + std::to_string(line.line) + " (" + line.kind + "): the game quit before this step ended";
      return Finish(State::Failed);
    }
    if (!started_) {
      started_ = true;
      Trace::Emit("step", {{"line", line.line}, {"step", line.source}});
    }
    StepResult r = line.step->Update();
    if (r.state == StepResult::State::Running) return state_;
    if (r.state == StepResult::State::Failed) {
      failure_ = "line " + std::to_string(line.line) + " (" + line.kind + "): " + r.reason;
      return Finish(State::Failed);
    }
    ++next_;
    started_ = false;
  }
  // Calls after the end return the settled state and trace no second "end"; an empty script passes
  // on its first call.
  return state_ == State::Running ? Finish(State::Passed) : state_;
}

ScriptRunner::State ScriptRunner::Finish(State state) {
  state_ = state;
  nlohmann::json data = {{"result", state == State::Passed ? "passed" : "failed"}};
  if (state == State::Failed) data["reason"] = failure_;
  Trace::Emit("end", data);
  return state_;
}

}  // namespace mm
