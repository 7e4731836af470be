#pragma once
// The command line of the marksman executable, shared by the headless run and the window.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mm::app {

// A bad command line; main prints the one-line message and exits with code 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  // Act as the engine's desktop editor, where some ad networks are not started.
  bool editor = false;
  std::optional<int> frames;
  std::optional<uint64_t> seed;
  std::optional<std::filesystem::path> prefs;
  std::optional<std::string> scene;
  std::optional<std::filesystem::path> assets;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> trace;
  // Where the analytics events go instead of the player's file (a scripted run writes none without it).
  std::optional<std::filesystem::path> analytics;
  float frameTime = 1.0f / 60.0f;
  // The window (without --headless).
  std::optional<int> width;   // 1280 when not given
  std::optional<int> height;  // 720 when not given
  bool fullscreen = false;
  // Pixels a notch or rounded corners take from each edge: left, top, right, bottom.
  std::optional<std::array<int, 4>> safeArea;
  // An OpenGL ES 3.0 context and the ES shaders, as on a phone.
  bool gles = false;
  bool mute = false;
  std::optional<std::filesystem::path> screenshot;
};

// Throws UsageError naming the flag and what is wrong with it.
Options ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace mm::app
