#pragma once
// The window: SDL2 with an OpenGL 3.3 core context on the desktop, or GLES 3.0 (a phone's; the desktop asks for
// it with --gles). Closing releases the context and, with the last window, SDL's video.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/gl_shader.h"

struct SDL_Window;

namespace mm {

// What the driver gave when vsync was asked for.
enum class Vsync { Off, Adaptive, On, Unavailable };

#ifdef __ANDROID__
inline constexpr ShaderDialect kDefaultDialect = ShaderDialect::Es300;
#else
inline constexpr ShaderDialect kDefaultDialect = ShaderDialect::Desktop330;
#endif

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool hidden = false;
  ShaderDialect dialect = kDefaultDialect;
  std::string title = "Marksman";
};

class Window {
 public:
  // Null (with the reason in `error`) when there is no display or no such context.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  void* glContext() const { return context_; }
  ShaderDialect dialect() const { return dialect_; }
  // The size of the drawing surface in pixels.
  int width() const;
  int height() const;
  void Present();
  // The picture (PNG) the desktop shows for the window; false, with the reason logged, when it cannot be read.
  bool SetIcon(const std::string& asset);
  // Swaps wait for the display (adaptive where the driver has it: a late frame is shown at once), or
  // not, for counted runs and benchmarks that measure the real cost of a frame.
  Vsync SetVsync(bool on);
  // The display's refresh rate, 60 when it does not say.
  int RefreshRate() const;
  bool fullscreen() const;
  void SetFullscreen(bool on);
  // The context's own description, e.g. "4.5 (Core Profile) Mesa 22.3.6".
  std::string GlVersion() const;
  // The GL context is gone (a phone's system took it): a new one in its place, current, asked for as the first
  // was; false with SDL's reason. Nothing made in the old one is valid after.
  bool RenewContext(std::string& error);

 private:
  Window(SDL_Window* window, void* context, ShaderDialect dialect)
      : window_(window), context_(context), dialect_(dialect) {}
  SDL_Window* window_;
  void* context_;
  ShaderDialect dialect_;
};

}  // namespace mm
