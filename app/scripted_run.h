#pragma once
// What a run with --script shares, in the window and headless: the script read whole before anything
// runs, the trace, and the runner that feeds the steps between frames.
#include <memory>
#include <optional>

#include "app/options.h"
#include "platform/automation/script_runner.h"
#include "platform/automation/trace_writer.h"

namespace mm::app {

class ScriptedRun {
 public:
  // Throws UsageError for a bad script or a trace that cannot be written.
  explicit ScriptedRun(const Options& options);

  bool scripted() const { return runner_ != nullptr; }
  // Before each frame: false once the script has ended.
  bool BeforeFrame();
  // `code`, or 1 when a step failed or the trace was lost, saying which on stderr.
  int ExitCode(int code) const;

 private:
  std::unique_ptr<TraceWriter> trace_;
  std::unique_ptr<ScriptRunner> runner_;
};

}  // namespace mm::app
