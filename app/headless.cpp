/*
 * Brings the game up, then steps the engine one fixed-length frame at a time, paced by a script or
 * by a frame count.
 */
#include "app/headless.h"

#include "app/scripted_run.h"
#include "app/startup.h"
#include "platform/core/application.h"
#include "platform/engine/engine.h"

namespace mm::app {

namespace {

int RunFrames(const Options& options) {
  Engine& engine = Engine::Get();
  // With no frame count only quitting ends the loop; a count of 0 runs no frame.
  for (int i = 0; !options.frames || i < *options.frames; ++i) {
    if (Application::IsQuitting()) break;
    engine.Frame(options.frameTime);
  }
  return 0;
}

}  // namespace

int RunHeadless(const Options& options) {
  ScriptedRun run(options);
  Engine::Get().SetBackgroundLoadsWait(true);
  FindAssets(options);
  StartUp(options);
  if (!run.scripted()) return run.ExitCode(RunFrames(options));
  while (run.BeforeFrame()) Engine::Get().Frame(options.frameTime);
  return run.ExitCode(0);
}

}  // namespace mm::app
