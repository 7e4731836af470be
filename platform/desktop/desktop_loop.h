#pragma once
// The desktop frame loop: the window, the devices, the engine's frames drawn into the window, the
// screenshot of the last frame of a counted run and those a script asks for.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/desktop/window.h"
#include "platform/ui/screen.h"

namespace mm {

// The window cannot be had or the bindings are bad; the message says which.
struct DesktopError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What the system tells the application (on a phone; the desktop only hears them from tests and scripts).
enum class AppEvent { Background, Foreground, LowMemory, Terminating };

// Puts the loss of the GL context on SDL's queue, as the device reset SDL reports: the window takes a new
// context and everything it draws with is made again from what the game keeps. False without a window.
bool PushContextLoss();

struct DesktopOptions {
  WindowOptions window;
  // A counted run: this many frames of `frameTime` each, so that its pictures repeat.
  std::optional<int> frames;
  float frameTime = 1.0f / 60.0f;
  std::optional<std::filesystem::path> screenshot;  // of the last frame of a counted run
  // What a notch or rounded corners take from the screen's edges; every root canvas lays out inside the rest.
  SafeInsets safeInsets;
  // True while the game must not get device input (a full-screen ad is up); see Devices.
  std::function<bool()> gameInputBlocked;
  // Told when the window loses the player's attention (false) and gets it back (true).
  std::function<void(bool)> focusChanged;
  // Told of the system's application events, after the loop has done its part: in the background the game
  // loses the player's attention (a level in play pauses) and nothing is drawn; a termination ends the loop.
  std::function<void(AppEvent)> appEvent;
  // A scripted run: asked before each frame, and false ends the run. Its frames take `frameTime` each, as a
  // counted run's do, and each is drawn, so that "screenshot" steps have their picture.
  std::function<bool()> beforeFrame;
  // The player's folders: bindings of their own in the config folder, pad mappings in the data folder.
  std::filesystem::path playerConfig, playerData;
};

// Puts the event on SDL's queue as the system does (a move to or from the background as its two events); the loop
// takes it before the next frame. False when no window runs.
bool PushAppEvent(AppEvent event);

// A finger on the touch screen, put on SDL's queue as the system does: `at` in pixels from the lower-left
// corner, `finger` the system's id of the finger. False when no window runs.
enum class TouchPhase { Down, Move, Up };
bool PushTouch(TouchPhase phase, int finger, Vec2 at);

// Opens the window, then calls `startUp` (which loads the first scene), then runs frames until the
// window closes or the count is reached. Returns 0, or 1 when the screenshot could not be written.
int RunDesktop(const DesktopOptions& options, const std::function<void()>& startUp);

}  // namespace mm
