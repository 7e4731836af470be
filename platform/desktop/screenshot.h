#pragma once
// Pictures of what was drawn: the current GL read buffer as rows from the top, and as a PNG file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mm {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // RGB, rows from the top
};

// The last frame drawn into the bound framebuffer (call before presenting it).
RgbImage ReadFramebuffer(int width, int height);
// False (with the reason in `error`) when the file cannot be written.
bool WritePng(const RgbImage& image, const std::string& path, std::string& error);

// Pictures asked for while the window runs (a script's "screenshot" step): each is written after the
// next frame the window draws.
class ScreenshotQueue {
 public:
  // Whether a window draws the frames; without one nothing can be asked for.
  static bool WindowOpen();
  static void SetWindowOpen(bool open);
  // A ticket for the picture, or -1 when no window draws.
  static int Ask(std::filesystem::path path);
  // Nothing while the picture waits for its frame; then "" when written, or why it was not.
  static std::optional<std::string> Outcome(int ticket);
  // The window, after drawing a frame: writes what was asked for.
  static void WriteAsked(int width, int height);
};

}  // namespace mm
