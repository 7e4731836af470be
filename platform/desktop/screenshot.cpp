/*
 * Reads the framebuffer back as RGB rows and writes them as PNG files, either directly or through
 * a queue of requests. Ask stores a path and returns its index as the ticket, WriteAsked fills in
 * the outcome once a frame is drawn, and Outcome reports it. The queue is one static state without
 * a lock, so its calls must not overlap, and WriteAsked needs the GL context current.
 */
#include "platform/desktop/screenshot.h"

#include <cerrno>
#include <cstring>
#include <stb_image_write.h>

#include "platform/render/gl_api.h"

namespace mm {

RgbImage ReadFramebuffer(int width, int height) {
  // RGBA is the one format GLES promises for reading the framebuffer back.
  std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  RgbImage image{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 3)};
  // GL counts rows from the bottom; files count them from the top.
  for (int y = 0; y < height; ++y) {
    // With a height of 3, y = 0 copies GL's row 2 and y = 2 copies its row 0.
    const std::uint8_t* from = rgba.data() + static_cast<size_t>(height - 1 - y) * width * 4;
    std::uint8_t* to = image.pixels.data() + static_cast<size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x, from += 4, to += 3) std::memcpy(to, from, 3);
  }
  return image;
}

bool WritePng(const RgbImage& image, const std::string& path, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = "nothing to write to " + path;
    return false;
  }
  // Cleared first, so an error left by some earlier call is not given as the reason here.
  errno = 0;
  if (stbi_write_png(path.c_str(), image.width, image.height, 3, image.pixels.data(), image.width * 3)) return true;
  error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
  return false;
}

namespace {

struct Asked {
  std::filesystem::path path;
  std::optional<std::string> outcome;
};

struct QueueState {
  bool windowOpen = false;
  std::vector<Asked> asked;  // by ticket
};

QueueState& Queue() {
  static QueueState q;
  return q;
}

}  // namespace

bool ScreenshotQueue::WindowOpen() { return Queue().windowOpen; }

void ScreenshotQueue::SetWindowOpen(bool open) {
  Queue().windowOpen = open;
  // Both opening and closing drop the requests, so tickets start again at 0 and earlier ones lose
  // their meaning.
  Queue().asked.clear();
}

int ScreenshotQueue::Ask(std::filesystem::path path) {
  if (!Queue().windowOpen) return -1;
  Queue().asked.push_back({std::move(path), std::nullopt});
  return static_cast<int>(Queue().asked.size()) - 1;
}

std::optional<std::string> ScreenshotQueue::Outcome(int ticket) {
  auto& asked = Queue().asked;
  if (ticket < 0 || ticket >= static_cast<int>(asked.size())) return "no such picture was asked for";
  return asked[static_cast<size_t>(ticket)].outcome;
}

void ScreenshotQueue::WriteAsked(int width, int height) {
  std::optional<RgbImage> image;
  for (Asked& a : Queue().asked) {
    // A failure is an outcome too, so a picture that could not be written is not tried again.
    if (a.outcome) continue;
    // Read at the first waiting request and shared by the rest; a frame with none waiting skips
    // the slow readback.
    if (!image) image = ReadFramebuffer(width, height);
    std::string error;
    a.outcome = WritePng(*image, a.path.string(), error) ? "" : error;
  }
}

}  // namespace mm
