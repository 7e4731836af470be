#include "platform/desktop/desktop_loop.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/desktop/bindings.h"
#include "platform/desktop/devices.h"
#include "platform/desktop/frame_drawer.h"
#include "platform/desktop/screenshot.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/ui/screen.h"

namespace mm {
namespace {

Bindings LoadBindings() {
  try {
    return Bindings::Parse(Assets::ReadJson(Bindings::kFile), Bindings::kFile);
  } catch (const std::exception& e) {
    throw DesktopError(std::string("input bindings: ") + e.what());
  }
}

void UpdateSizes(const Window& window, Devices& devices) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window.sdl(), &ww, &wh);
  devices.SetSizes(window.width(), window.height(), ww, wh);
  Screen::SetSize(window.width(), window.height());
}

// False when the window was closed.
bool PollEvents(const Window& window, Devices& devices) {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSizes(window, devices);
    devices.Handle(e);
  }
  return open;
}

bool WriteScreenshot(const Window& window, const std::filesystem::path& path) {
  std::string error;
  if (WritePng(ReadFramebuffer(window.width(), window.height()), path.string(), error)) return true;
  Log::Error("screenshot: " + error);
  return false;
}

}  // namespace

int RunDesktop(const DesktopOptions& options, const std::function<void()>& startUp) {
  std::string error;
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
  startUp();  // sets where the data is: the bindings are read after it
  Devices devices(LoadBindings());
  devices.SetGameInputBlocked(options.gameInputBlocked);
  UpdateSizes(*window, devices);
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
    if (!PollEvents(*window, devices)) break;
    devices.Update();
    drawer->SetHeldPointers(devices.HeldPointers());
    Uint64 now = SDL_GetPerformanceCounter();
    // A stalled frame (a dragged window) must not throw the game a huge step.
    float real = std::min(static_cast<float>(static_cast<double>(now - last) / ticks), 0.1f);
    last = now;
    Engine::Get().Frame(options.frames ? options.frameTime : real);
    bool lastFrame = options.frames && frame + 1 == *options.frames;
    if (lastFrame && options.screenshot && !WriteScreenshot(*window, *options.screenshot)) return 1;
    window->Present();
    if (Application::IsQuitting()) break;
  }
  return 0;
}

}  // namespace mm
