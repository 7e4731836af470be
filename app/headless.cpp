#include "app/headless.h"

#include <cstdio>
#include <string>

#include "app/scripted_run.h"
#include "app/startup.h"
#include "platform/core/application.h"
#include "platform/engine/engine.h"

namespace mm::app {

namespace {

// Nothing plays a headless run without a script: it says where it stopped and why, or the player is left
// with a silent terminal and no idea whether anything happened.
int RunFrames(const Options& options) {
  Engine& engine = Engine::Get();
  int frames = 0;
  for (; !options.frames || frames < *options.frames; ++frames) {
    if (Application::IsQuitting()) break;
    engine.Frame(options.frameTime);
  }
  std::string why = Application::IsQuitting() ? "the game quit" : "--frames " + std::to_string(frames);
  std::printf("marksman: stopped after %d frames in the scene %s (%s; without --script nothing plays)\n", frames,
              engine.ActiveScene().name().c_str(), why.c_str());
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
