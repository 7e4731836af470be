#include "platform/desktop/desktop_loop.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/core/application.h"
#include "platform/core/bounded_file.h"
#include "platform/core/log.h"
#include "platform/desktop/bindings.h"
#include "platform/desktop/devices.h"
#include "platform/desktop/frame_drawer.h"
#include "platform/desktop/pad_mappings.h"
#include "platform/desktop/player_bindings.h"
#include "platform/desktop/screenshot.h"
#include "platform/desktop/window_settings.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/display.h"
#include "platform/ui/screen.h"

namespace mm {
namespace {

std::string Listed(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// The shipped bindings must read; the player's own go on top of them, and when they do not read the
// game says why and plays with the shipped ones. A button the game does not have is a typo: said, never
// silently a control that does nothing.
Bindings LoadBindings(const std::filesystem::path& playerConfig) {
  nlohmann::json shipped;
  Bindings bindings;
  try {
    shipped = Assets::ReadJson(Bindings::kFile);
    bindings = Bindings::Parse(shipped, Bindings::kFile);
  } catch (const std::exception& e) {
    throw DesktopError(std::string("input bindings: ") + e.what());
  }
  auto known = [](std::string_view button) { return Input::HasButton(button); };
  if (auto unknown = bindings.UnknownButtons(known); !unknown.empty())
    Log::Error(std::string("input bindings: ") + Bindings::kFile + ": no such button in " + Input::kSettingsFile +
               ": " + Listed(unknown));
  std::filesystem::path mine = playerConfig / Bindings::kPlayerFile;
  std::error_code ec;
  if (playerConfig.empty() || !std::filesystem::exists(mine, ec)) return bindings;
  try {
    nlohmann::json patch = BoundedFile::ReadJson(mine, BoundedFile::kSettingsBytes);
    Bindings changed = Bindings::Parse(shipped, patch, mine.string());
    size_t shippedUnknown = bindings.UnknownButtons(known).size();
    if (auto unknown = changed.UnknownButtons(known); unknown.size() > shippedUnknown)
      throw std::runtime_error(mine.string() + ": no such button in " + Input::kSettingsFile + ": " + Listed(unknown));
    Log::Info("input bindings: the player's changes from " + mine.string());
    return changed;
  } catch (const std::exception& e) {
    Log::Error(std::string("input bindings: ") + e.what() + "; playing with the shipped bindings");
    return bindings;
  }
}

void UpdateSizes(const Window& window, Devices& devices) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window.sdl(), &ww, &wh);
  devices.SetSizes(window.width(), window.height(), ww, wh);
  Screen::SetSize(window.width(), window.height());
}

struct LoopState {
  bool open = true;
  bool minimised = false;
  // In the background; `asleep` once the frame that tells the game has run, unless a script runs the frames.
  bool background = false, asleep = false, scripted = false;
  bool contextLost = false;
  std::function<void(bool)> focusChanged;
  std::function<void(AppEvent)> appEvent;
  std::filesystem::path playerConfig;
};

bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
  bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
  return !key.repeat && (key.keysym.sym == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT)));
}

// The choice is the window's next time too.
void SetFullscreen(Window& window, const LoopState& state, bool on) {
  WindowSettings settings{.fullscreen = on};
  window.SetFullscreen(on);
  Log::Info(std::string("fullscreen ") + (on ? "on" : "off"));
  if (!state.playerConfig.empty()) settings.Save(state.playerConfig);
}

void Tell(LoopState& state, AppEvent event) {
  if (state.appEvent) state.appEvent(event);
}

// Each move arrives twice (about to, then done); the first one acts.
void HandleAppEvent(Uint32 type, FrameDrawer& drawer, LoopState& state) {
  const bool toBackground = type == SDL_APP_WILLENTERBACKGROUND || type == SDL_APP_DIDENTERBACKGROUND;
  const bool toForeground = type == SDL_APP_WILLENTERFOREGROUND || type == SDL_APP_DIDENTERFOREGROUND;
  if (toBackground && !state.background) {
    Log::Info("in the background: nothing drawn until the game is back");
    state.background = true;
    Input::SetFocus(false);
    drawer.SetSuspended(true);
    Tell(state, AppEvent::Background);
  } else if (toForeground && state.background) {
    Log::Info("back from the background");
    state.background = state.asleep = false;
    Input::SetFocus(true);
    drawer.SetSuspended(false);
    Tell(state, AppEvent::Foreground);
  } else if (type == SDL_APP_LOWMEMORY) {
    Log::Info("the system is short of memory: dropping what can be rebuilt");
    drawer.DropCaches();
    Tell(state, AppEvent::LowMemory);
  } else if (type == SDL_APP_TERMINATING) {
    Log::Info("the system ends the game");
    Tell(state, AppEvent::Terminating);
    state.open = false;
  }
}

// F11 or Alt+Enter, at any time: the same choice as the game's display settings make.
void ToggleFullscreen() {
  DisplayChoice choice = Display::Choice();
  choice.fullscreen = !choice.fullscreen;
  Display::Set(choice);
}

void HandleEvent(const SDL_Event& e, Window& window, Devices& devices, FrameDrawer& drawer, LoopState& state) {
  if (e.type == SDL_QUIT) state.open = false;
  if (e.type >= SDL_APP_TERMINATING && e.type <= SDL_APP_DIDENTERFOREGROUND)
    return HandleAppEvent(e.type, drawer, state);
  if (e.type == SDL_RENDER_DEVICE_RESET) state.contextLost = true;
  if (e.type == SDL_KEYDOWN && IsFullscreenToggle(e.key)) {
    ToggleFullscreen();
    return;
  }
  if (e.type == SDL_WINDOWEVENT) switch (e.window.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (state.focusChanged) state.focusChanged(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateSizes(window, devices);
        drawer.Invalidate();
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN: state.minimised = true; break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN:
        state.minimised = false;
        drawer.Invalidate();
        break;
      case SDL_WINDOWEVENT_EXPOSED: drawer.Invalidate(); break;
      default: break;
    }
  devices.Handle(e);
}

// A minimised window draws nothing, and a game in the background runs no frames after the one that tells it:
// the loop sleeps until an event comes.
void PollEvents(Window& window, Devices& devices, FrameDrawer& drawer, LoopState& state) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e, window, devices, drawer, state);
  while (state.open && (state.minimised || state.asleep) && SDL_WaitEvent(&e))
    HandleEvent(e, window, devices, drawer, state);
}

// Keeps frames to the display's rate where the swap does not wait for it (vsync off, none from the
// driver, or one that says yes and does not), and to the player's frame cap. Where vsync works the swap
// has already waited and this sleeps not at all: the bound sits a little under the display's period.
class FramePacer {
 public:
  FramePacer(const Window& window, Vsync vsync, int frameCap) {
    double period = 1.0 / window.RefreshRate();
    minSeconds_ = vsync == Vsync::Adaptive || vsync == Vsync::On ? 0.9 * period : period;
    if (frameCap != DisplayChoice::kDisplayRate) minSeconds_ = std::max(minSeconds_, 1.0 / frameCap);
  }
  void AfterPresent() {
    Uint64 now = SDL_GetPerformanceCounter();
    double spent = static_cast<double>(now - last_) / ticks_;
    if (spent < minSeconds_) SDL_Delay(static_cast<Uint32>((minSeconds_ - spent) * 1000));
    last_ = SDL_GetPerformanceCounter();
  }

 private:
  double minSeconds_;
  double ticks_ = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last_ = SDL_GetPerformanceCounter();
};

const char* VsyncName(Vsync v) {
  switch (v) {
    case Vsync::Off: return "off";
    case Vsync::Adaptive: return "adaptive";
    case Vsync::On: return "on";
    case Vsync::Unavailable: return "not given by the driver";
  }
  return "off";
}

bool WriteScreenshot(const Window& window, const std::filesystem::path& path) {
  std::string error;
  if (WritePng(ReadFramebuffer(window.width(), window.height()), path.string(), error)) return true;
  Log::Error("screenshot: " + error);
  return false;
}

// The player's display choice, applied once each time it changes. Counted and scripted runs keep going
// as fast as they can: only the window's size follows the choice there.
void ApplyDisplay(Window& window, const LoopState& state, bool fixedFrames, std::optional<FramePacer>& pacer) {
  const DisplayChoice& choice = Display::Choice();
  if (choice.fullscreen != window.fullscreen()) SetFullscreen(window, state, choice.fullscreen);
  if (fixedFrames) return;
  Vsync vsync = window.SetVsync(choice.vsync);
  pacer.emplace(window, vsync, choice.frameCap);
  Log::Info(std::string("vsync ") + VsyncName(vsync) + ", display at " + std::to_string(window.RefreshRate()) +
            " Hz, frame cap " + (choice.frameCap ? std::to_string(choice.frameCap) : std::string("the display's")));
}

}  // namespace

bool PushAppEvent(AppEvent event) {
  if (!ScreenshotQueue::WindowOpen()) return false;
  auto push = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return SDL_PushEvent(&e) == 1;
  };
  switch (event) {
    case AppEvent::Background: return push(SDL_APP_WILLENTERBACKGROUND) && push(SDL_APP_DIDENTERBACKGROUND);
    case AppEvent::Foreground: return push(SDL_APP_WILLENTERFOREGROUND) && push(SDL_APP_DIDENTERFOREGROUND);
    case AppEvent::LowMemory: return push(SDL_APP_LOWMEMORY);
    case AppEvent::Terminating: return push(SDL_APP_TERMINATING);
  }
  return false;
}

bool PushTouch(TouchPhase phase, int finger, Vec2 at) {
  if (!ScreenshotQueue::WindowOpen()) return false;
  constexpr Uint32 kTypes[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
  SDL_Event e{};
  e.type = kTypes[static_cast<int>(phase)];
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  // The system's touch points run 0..1 from the top-left.
  e.tfinger.x = at.x / static_cast<float>(Screen::Width());
  e.tfinger.y = 1 - at.y / static_cast<float>(Screen::Height());
  e.tfinger.pressure = phase == TouchPhase::Up ? 0 : 1;
  return SDL_PushEvent(&e) == 1;
}

bool PushContextLoss() {
  if (!ScreenshotQueue::WindowOpen()) return false;
  SDL_Event e{};
  e.type = SDL_RENDER_DEVICE_RESET;
  return SDL_PushEvent(&e) == 1;
}

namespace {

// Every texture, mesh, shader, target and the font atlas live in the drawer: a new drawer on a new context makes
// them again from the game's meshes and data files.
void RebuildDrawing(Window& window, std::optional<FrameDrawer>& drawer, bool fixedFrames, bool background) {
  Log::Info("the GL context is lost: drawing again on a new one");
  drawer.reset();
  std::string error;
  if (!window.RenewContext(error)) throw DesktopError(error);
  try {
    drawer.emplace(window);
  } catch (const std::runtime_error& e) {
    throw DesktopError(std::string("drawing cannot start again: ") + e.what());
  }
  if (!fixedFrames) drawer->SetSkipUnchanged(true);
  drawer->SetSuspended(background);
}

}  // namespace

int RunDesktop(const DesktopOptions& options, const std::function<void()>& startUp) {
  std::string error;
  LeavePadMappingsToTheGame();
  std::unique_ptr<Window> window = Window::Open(options.window, error);
  if (!window) throw DesktopError(error);
  Log::Info("window " + std::to_string(window->width()) + "x" + std::to_string(window->height()) + ", OpenGL " +
            window->GlVersion());
  std::optional<FrameDrawer> drawer;
  try {
    drawer.emplace(*window);
  } catch (const std::runtime_error& e) {
    throw DesktopError(std::string("drawing cannot start: ") + e.what());
  }
  Screen::SetSize(window->width(), window->height());
  DisplayChoice opened = Display::Choice();
  opened.fullscreen = window->fullscreen();
  Display::Set(opened);
  Screen::SetSafeInsets(options.safeInsets);
  startUp();  // sets where the data is: the icon and the bindings are read after it
  window->SetIcon("icons/window.png");
  if (auto mappings = PadMappingsFile(options.playerData)) LoadPadMappings(*mappings);
  Devices devices(LoadBindings(options.playerConfig));
  PlayerBindings playerBindings(devices, options.playerConfig);
  devices.SetGameInputBlocked(options.gameInputBlocked);
  UpdateSizes(*window, devices);
  // Counted and scripted runs go as fast as they can; play waits for the display.
  const bool fixedFrames = options.frames || options.beforeFrame;
  std::optional<FramePacer> pacer;
  if (!fixedFrames) drawer->SetSkipUnchanged(true);
  LoopState state{.scripted = static_cast<bool>(options.beforeFrame),
                  .focusChanged = options.focusChanged,
                  .appEvent = options.appEvent,
                  .playerConfig = options.playerConfig};
  int displayApplied = Display::Revision() - 1;
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  ScreenshotQueue::SetWindowOpen(true);
  for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
    PollEvents(*window, devices, *drawer, state);
    if (state.contextLost) {
      state.contextLost = false;
      RebuildDrawing(*window, drawer, fixedFrames, state.background);
      displayApplied = Display::Revision() - 1;  // the new context's swap interval as chosen
    }
    if (!state.open || (options.beforeFrame && !options.beforeFrame())) break;
    devices.Update();
    drawer->SetHeldPointers(devices.HeldPointers());
    Uint64 now = SDL_GetPerformanceCounter();
    // A stalled frame (a dragged window) must not throw the game a huge step.
    float real = std::min(static_cast<float>(static_cast<double>(now - last) / ticks), 0.1f);
    last = now;
    Engine::Get().Frame(fixedFrames ? options.frameTime : real);
    if (Display::Revision() != displayApplied) {
      ApplyDisplay(*window, state, fixedFrames, pacer);
      displayApplied = Display::Revision();
    }
    bool lastFrame = options.frames && frame + 1 == *options.frames;
    if (lastFrame && options.screenshot && !WriteScreenshot(*window, *options.screenshot)) return 1;
    // A picture asked for in the background waits for the first frame drawn back.
    if (!state.background) ScreenshotQueue::WriteAsked(window->width(), window->height());
    if (drawer->drew()) window->Present();
    state.asleep = state.background && !state.scripted;
    if (Application::IsQuitting()) break;
    if (pacer) pacer->AfterPresent();
  }
  ScreenshotQueue::SetWindowOpen(false);
  return 0;
}

}  // namespace mm
