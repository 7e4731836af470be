#include "app/headless.h"

#include <cstdio>
#include <memory>

#include "app/startup.h"
#include "platform/automation/script_runner.h"
#include "platform/automation/trace_writer.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace mm::app {

namespace {

int RunFrames(const Options& options) {
  Engine& engine = Engine::Get();
  for (int i = 0; !options.frames || i < *options.frames; ++i) {
    if (Application::IsQuitting()) break;
    engine.Frame(options.frameTime);
  }
  return 0;
}

int RunScript(Script script, float frameTime) {
  ScriptRunner runner(std::move(script));
  while (runner.BeforeFrame() == ScriptRunner::State::Running) Engine::Get().Frame(frameTime);
  if (runner.failure().empty()) return 0;
  std::fprintf(stderr, "marksman: script failed at %s\n", runner.failure().c_str());
  return 1;
}

}  // namespace

int RunHeadless(const Options& options) {
  // Read before anything runs: a bad script is a bad argument.
  std::optional<Script> script;
  if (options.script) {
    try {
      script = Script::Load(*options.script);
    } catch (const ScriptError& e) {
      throw UsageError(std::string("--script: ") + e.what());
    }
  }
  std::unique_ptr<TraceWriter> trace;
  if (options.trace) {
    try {
      trace = std::make_unique<TraceWriter>(*options.trace);
    } catch (const std::runtime_error& e) {
      throw UsageError(std::string("--trace: ") + e.what());
    }
    Log::SetStderr(false);
  }
  Engine::Get().SetBackgroundLoadsWait(true);
  FindAssets(options);
  StartUp(options);
  int code = script ? RunScript(std::move(*script), options.frameTime) : RunFrames(options);
  // A run whose trace was lost proves nothing.
  if (std::string fault = trace ? trace->Fault() : ""; !fault.empty()) {
    std::fprintf(stderr, "marksman: %s\n", fault.c_str());
    return 1;
  }
  return code;
}

}  // namespace mm::app
