#pragma once
// Input by name: buttons (held, went down, went up this frame), axes in -1..1 read raw or smoothed, and
// keys. The names come from assets/settings/input.json:
//   {"buttons": ["Left", ...], "axes": [{"name": "Xbox Dpad X", "sensitivity": 3}, ...]}
// Devices (the desktop build), automation scripts and tests set the states; the game reads them.
// A press set between frames counts as "down" for the whole next frame; edges clear when a frame ends.
// A press and its release between the same two frames read as held for that next frame too.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace mm {

enum class KeyCode { Escape };

// The kind of pad that plays, for the button names shown to the player; None without a pad.
enum class PadKind { None, Xbox, PlayStation, Nintendo, Other };

// The kind of device the player used last: the on-screen controls are for fingers alone.
enum class InputDevice { Touch, KeyboardMouse, Pad };

std::optional<KeyCode> KeyCodeFromName(std::string_view name);

class Input {
 public:
  static constexpr const char* kSettingsFile = "settings/input.json";

  // Replaces the names; on bad data logs an error naming `file` and keeps the names it had.
  static bool LoadSettings(const nlohmann::json& doc, const std::string& file);

  // Whether the settings name this button; asks without reporting an unknown name.
  static bool HasButton(std::string_view name);

  // Whether a button or axis of that name is among the names read so far; reads nothing, logs nothing.
  static bool Knows(std::string_view name);
  // Unknown names log an error once and read as released / 0.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static void SetButton(std::string_view name, bool held);

  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  // Clamped to -1..1; a value that is not a number is refused with an error.
  static void SetAxis(std::string_view name, float value);

  // The look motion of a pointing device (a captured mouse) this frame, in look units: 1 is what a stick
  // held fully over turns in one frame. Unbounded, as a quick flick of the mouse must turn as far as it goes;
  // motions added between frames add up, and the motion clears when a frame ends.
  static Vec2 LookMotion();
  static void AddLookMotion(Vec2 motion);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static void SetKey(KeyCode key, bool held);

  // Whether the game's window has the player's attention (the desktop reports it; a phone would report
  // going to the background). Lost between frames, FocusLost() is true for the whole next frame.
  static PadKind Pad();
  static void SetPad(PadKind kind);

  // Touch until a device says otherwise, as on a phone; the desktop starts on its keyboard and mouse.
  // Devices report each use.
  static InputDevice LastDevice();
  static void UseDevice(InputDevice device);

  static bool HasFocus();
  static bool FocusLost();
  static void SetFocus(bool focused);
};

}  // namespace mm
