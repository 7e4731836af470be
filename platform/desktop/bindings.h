#pragma once
// Which device control feeds which named input, read from assets/input/bindings.json. Keys are named
// the way SDL names them ("W", "Up", "Escape"); unknown names and fields are errors.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace mm {

struct Bindings {
  static constexpr const char* kFile = "input/bindings.json";

  std::vector<std::pair<int, std::string>> keys;  // SDL key code → button name
  std::vector<int> backKeys;
  int captureKey = 0;
  std::string lookHorizontal, lookVertical;
  float lookSensitivity = 0.1f;  // axis units per pixel of mouse motion
  std::string moveStickX, moveStickY, lookStickX, lookStickY, dpadX, dpadY;
  float deadZone = 0.1f;

  // Throws std::runtime_error naming `file` and the bad entry.
  static Bindings Parse(const nlohmann::json& doc, const std::string& file);
};

}  // namespace mm
