#pragma once
// Pictures of what was drawn: the current GL read buffer as rows from the top, and as a PNG file.
#include <cstdint>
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

}  // namespace mm
