#pragma once
// How the player wants frames shown: the window fills the screen or not, waits for the display or not,
// how many frames a second at most, and the share of the window's pixels the scene is drawn at (the
// interface is always drawn sharp). The game sets it; the window applies it before its next frame.
namespace mm {

struct DisplayChoice {
  static constexpr int kDisplayRate = 0;  // frame cap: as fast as the display shows them
  static constexpr float kMinRenderScale = 0.5f;

  bool fullscreen = false;
  bool vsync = true;
  int frameCap = kDisplayRate;  // frames per second, or kDisplayRate
  float renderScale = 1;        // kMinRenderScale to 1

  bool operator==(const DisplayChoice&) const = default;
};

class Display {
 public:
  static const DisplayChoice& Choice();
  // Kept in range: a frame cap below 1 is the display's rate; the scale between its bounds.
  static void Set(DisplayChoice choice);
  // Goes up with every change, so the window applies each one once.
  static int Revision();
};

}  // namespace mm
