#include "app/scripted_run.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace mm::app {

ScriptedRun::ScriptedRun(const Options& options) {
  // Read before anything runs: a bad script is a bad argument.
  std::optional<Script> script;
  if (options.script) {
    try {
      script = Script::Load(*options.script);
    } catch (const ScriptError& e) {
      // Rethrown as UsageError so that it ends like any other bad argument.
      throw UsageError(std::string("--script: ") + e.what());
    }
  }
  if (options.trace) {
    try {
      trace_ = std::make_unique<TraceWriter>(*options.trace);
    } catch (const std::runtime_error& e) {
      throw UsageError(std::string("--trace: ") + e.what());
    }
    Log::SetStderr(false);
  }
  if (script) runner_ = std::make_unique<ScriptRunner>(std::move(*script));
}

// Also false when there is no script, so callers check scripted() before using it to decide when
// to stop.
bool ScriptedRun::BeforeFrame() { return runner_ && runner_->BeforeFrame() == ScriptRunner::State::Running; }

int ScriptedRun::ExitCode(int code) const {
  if (runner_ && !runner_->failure().empty()) {
    std::fprintf(stderr, "marksman: script failed at %s\n", runner_->failure().c_str());
    return 1;
  }
  // A run whose progress was not kept did not do what it seemed to.
  Prefs::Maintain();
  if (std::string trouble = runner_ ? Prefs::SaveTrouble() : ""; !trouble.empty()) {
    std::fprintf(stderr, "marksman: the run's progress could not be saved: %s\n", trouble.c_str());
    return 1;
  }
  // A run whose trace was lost proves nothing.
  if (std::string fault = trace_ ? trace_->Fault() : ""; !fault.empty()) {
    std::fprintf(stderr, "marksman: %s\n", fault.c_str());
    return 1;
  }
  return code;
}

}  // namespace mm::app
