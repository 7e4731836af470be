/*
 * Opens an SDL window with an OpenGL context and passes later requests for size, swapping, vsync,
 * fullscreen and icon on to SDL. Open checks the size and the display before starting SDL and the
 * driver after, and each failure undoes what was set up so far. An opened Window owns its handle,
 * its context and its hold on SDL's subsystems, and gives them back in reverse order.
 */
#include "platform/desktop/window.h"

#include <SDL.h>
#include <stb_image.h>

#include <vector>

#include "platform/core/log.h"
#include "platform/engine/assets.h"
#include "platform/render/gl_api.h"

namespace mm {
namespace {

// Must run before the window is created, since SDL picks the pixel format from these attributes.
// Asks for ES 3.0 or for core 3.3.
void RequestContext(ShaderDialect dialect) {
  bool es = dialect == ShaderDialect::Es300;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// Without a display SDL falls back to drawing off-screen: a game that runs on, seen by nobody. That is only
// right when the player asked for a driver that draws nowhere. Asked before SDL looks, its probes of the
// display servers print lines of their own.
bool DisplayNamed() {
  return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY") || SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

bool DrawsOnADisplayOrWasAsked() {
  std::string driver = SDL_GetCurrentVideoDriver();
  if (driver != "offscreen" && driver != "dummy") return true;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // The hint may be a list, so the driver's name is searched for within it: "x11,dummy" counts as
  // asking for dummy.
  return asked && std::string(asked).find(driver) != std::string::npos;
}

const char* const kNoDisplay =
    "no display: neither DISPLAY nor WAYLAND_DISPLAY leads to one (SDL_VIDEODRIVER=offscreen draws without one)";

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (options.width <= 0 || options.height <= 0) {
    error = "window size must be positive, got " + std::to_string(options.width) + "x" + std::to_string(options.height);
    return nullptr;
  }
  if (!DisplayNamed()) {
    error = kNoDisplay;
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  if (!DrawsOnADisplayOrWasAsked()) {
    error = kNoDisplay;
    // SDL counts its subsystem starts, so each way out after a successful start must quit with the
    // same flags.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    return nullptr;
  }
  RequestContext(options.dialect);
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");  // a phone's system turns the game only so
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    // Reached when either the window or the context failed. The message is taken before the
    // cleanup, whose own SDL calls could replace it.
    error = std::string("no OpenGL context: ") + SDL_GetError();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(0);  // until asked: a blocked swap would hide the real cost of a frame
  return std::unique_ptr<Window>(new Window(window, context, options.dialect));
}

// Textures, buffers and shaders of the old context are gone afterwards and must be made again. The
// swap interval belongs to the context, so vsync is off until SetVsync is called once more. After
// a failure context_ is null.
bool Window::RenewContext(std::string& error) {
  SDL_GL_DeleteContext(context_);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("no new OpenGL context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_SetSwapInterval(0);
  return true;
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

int Window::width() const {
  int w = 0, h = 0;
  // Asks for pixels rather than window units: on a display of double density a window 800 units
  // wide gives 1600.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

bool Window::SetIcon(const std::string& asset) {
  int w = 0, h = 0, channels = 0;
  // A missing asset becomes an empty buffer, which fails to decode and so ends in the same warning
  // as a damaged one.
  std::vector<uint8_t> bytes = Assets::Exists(asset) ? Assets::ReadBytes(asset) : std::vector<uint8_t>{};
  // The 4 forces RGBA whatever the file holds, as the surface's format and its row length of w * 4
  // expect.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) {
    Log::Warning("window icon " + asset + " cannot be read: " + stbi_failure_reason());
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface) SDL_SetWindowIcon(window_, surface);
  else Log::Warning(std::string("window icon: ") + SDL_GetError());
  // The surface only borrows `pixels`, so it is freed before them. SDL keeps its own copy of the
  // icon, and freeing a null surface does nothing.
  SDL_FreeSurface(surface);
  stbi_image_free(pixels);
  return surface != nullptr;
}

Vsync Window::SetVsync(bool on) {
  if (!on) return SDL_GL_SetSwapInterval(0) == 0 ? Vsync::Off : Vsync::Unavailable;
  // Adaptive comes first because a late frame is then shown at once instead of waiting for the
  // next refresh; where the driver refuses it, plain vsync is tried.
  if (SDL_GL_SetSwapInterval(-1) == 0) return Vsync::Adaptive;
  return SDL_GL_SetSwapInterval(1) == 0 ? Vsync::On : Vsync::Unavailable;
}

int Window::RefreshRate() const {
  SDL_DisplayMode mode{};
  // SDL gives a rate of 0 when it is not known, so 60 stands in for that as well as for a failed
  // query.
  if (SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return mode.refresh_rate;
}

// The desktop fullscreen flag contains this bit, so both kinds of fullscreen are recognised.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::SetFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

std::string Window::GlVersion() const {
  const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // Without a current context GL returns null here, which becomes an empty string.
  return text ? text : "";
}

}  // namespace mm
