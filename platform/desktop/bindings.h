#pragma once
// Which device control feeds which named input, read from assets/input/bindings.json with the player's
// own changes on top. Keys are named the way SDL names them ("W", "Up", "Escape"), mouse buttons
// "Left", "Middle", "Right", "X1", "X2", and pad buttons and triggers by SDL's game controller names
// ("a", "leftshoulder", "start", "righttrigger"); unknown names and fields are errors.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace mm {

struct Bindings {
  static constexpr const char* kFile = "input/bindings.json";
  // In the player's config folder: a merge patch of the shipped file (a value replaces, null removes),
  // so the player's changes survive updates of the game.
  static constexpr const char* kPlayerFile = "bindings.json";

  using Binding = std::pair<int, std::string>;  // device code → button name
  std::vector<Binding> keys;
  std::vector<int> backKeys;
  int captureKey = 0;
  // While the mouse is captured for looking; otherwise its left button is the UI's pointer.
  std::vector<Binding> mouseButtons;
  std::string mouseWheel;  // held for one frame per notch
  float lookSensitivity = 0.1f;  // look units per pixel of mouse motion
  std::string moveStickX, moveStickY, lookStickX, lookStickY, dpadX, dpadY;
  float deadZone = 0.1f;
  std::vector<Binding> padButtons;
  std::vector<int> padBackButtons;
  std::vector<Binding> padTriggers;
  float triggerPoint = 0.5f;  // how far a trigger is pulled to press; it lets go at half that

  // Throws std::runtime_error naming `file` and the bad entry.
  static Bindings Parse(const nlohmann::json& doc, const std::string& file);
  // The shipped document with the player's patch applied; a bad patch names `playerFile`.
  static Bindings Parse(const nlohmann::json& shipped, const nlohmann::json& patch, const std::string& playerFile);

  // "Left", "X1", ...: as the file names a mouse button.
  static std::string MouseButtonName(int code);

  // The game buttons bound here that `known` does not know, each once: "\"Jumpp\" (key E)".
  std::vector<std::string> UnknownButtons(const std::function<bool(std::string_view)>& known) const;
};

}  // namespace mm
