#include "app/windowed.h"

#include "app/scripted_run.h"
#include "app/startup.h"
#include "platform/ads/ad_stand_in.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/user_folders.h"
#include "platform/desktop/desktop_loop.h"
#include "platform/desktop/system_locales.h"
#include "platform/desktop/window_settings.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/strings.h"

namespace mm::app {
namespace {

constexpr int kNoWindow = 1;

void ChooseSound(bool mute) {
  if (!mute) {
    Audio::UseDevice();  // falls back to silence with its own log line
    return;
  }
  Audio::UseSilent();
  Log::Info("Sound: muted (--mute), playing silently");
}

// The game's part of the system's application events; the window's loop has done its own (the pause, the drawing).
void OnAppEvent(AppEvent event) {
  switch (event) {
    case AppEvent::Background:
      Audio::SetSuspended(true);
      Prefs::Maintain();  // the system may end a game in the background without a word
      break;
    case AppEvent::Foreground: Audio::SetSuspended(false); break;
    case AppEvent::LowMemory: Assets::ClearCache(); break;
    case AppEvent::Terminating: Prefs::Close(); break;
  }
}

}  // namespace

int RunWindowed(const Options& options) {
  ScriptedRun run(options);
  FindAssets(options);  // the window's fonts are among them
  DesktopOptions desktop;
  desktop.window.width = options.width.value_or(desktop.window.width);
  desktop.window.height = options.height.value_or(desktop.window.height);
  // Counted runs make the same pictures everywhere: the player's window choice is for play.
  desktop.window.fullscreen = options.fullscreen || (!options.frames && WindowSettings::Load(UserFolders::Config()).fullscreen);
  if (options.gles) desktop.window.dialect = ShaderDialect::Es300;
  if (auto a = options.safeArea) desktop.safeInsets = {(*a)[0], (*a)[1], (*a)[2], (*a)[3]};
  desktop.frames = options.frames;
  desktop.frameTime = options.frameTime;
  desktop.screenshot = options.screenshot;
  desktop.gameInputBlocked = &AdStandIn::Covering;
  // Away from the window, the game is not heard; a level in play also pauses (LevelPauser).
  desktop.focusChanged = [](bool focused) { Audio::SetAway(!focused); };
  desktop.appEvent = OnAppEvent;
  desktop.playerConfig = UserFolders::Config();
  desktop.playerData = UserFolders::Data();
  if (run.scripted()) {
    // A script's run repeats frame for frame, as it does headless.
    Engine::Get().SetBackgroundLoadsWait(true);
    desktop.beforeFrame = [&run] { return run.BeforeFrame(); };
  }
  try {
    return run.ExitCode(RunDesktop(desktop, [&] {
      ChooseSound(options.mute);
      // A script's run shows the same texts on every machine; play follows the system's languages.
      if (!run.scripted()) Strings::SetSystemPreference(SystemLocales());
      StartUp(options);
    }));
  } catch (const DesktopError& e) {
    throw StartError(e.what(), kNoWindow);
  }
}

}  // namespace mm::app
