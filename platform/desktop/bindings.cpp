#include "platform/desktop/bindings.h"

#include <SDL.h>

#include <set>
#include <stdexcept>

namespace mm {
namespace {

struct Reader {
  const std::string& file;

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw std::runtime_error(file + ": " + where + ": " + what);
  }
  const nlohmann::json& Field(const nlohmann::json& j, const char* name, const std::string& where) const {
    if (!j.is_object() || !j.contains(name)) Fail(where, std::string("missing \"") + name + "\"");
    return j.at(name);
  }
  void OnlyFields(const nlohmann::json& j, std::set<std::string> allowed, const std::string& where) const {
    if (!j.is_object()) Fail(where, "expected an object");
    for (auto& [k, v] : j.items())
      if (!allowed.contains(k)) Fail(where, "unknown field \"" + k + "\"");
  }
  std::string Text(const nlohmann::json& j, const std::string& where) const {
    if (!j.is_string() || j.get<std::string>().empty()) Fail(where, "expected a name");
    return j.get<std::string>();
  }
  int Key(const nlohmann::json& j, const std::string& where) const {
    std::string name = Text(j, where);
    SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    if (code == SDLK_UNKNOWN) Fail(where, "unknown key \"" + name + "\"");
    return code;
  }
  std::pair<std::string, std::string> Pair(const nlohmann::json& j, const std::string& where) const {
    if (!j.is_array() || j.size() != 2) Fail(where, "expected two axis names");
    return {Text(j[0], where), Text(j[1], where)};
  }
  float Number(const nlohmann::json& j, float lo, float hi, const std::string& where) const {
    if (!j.is_number() || j.get<float>() < lo || j.get<float>() > hi)
      Fail(where, "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return j.get<float>();
  }
};

}  // namespace

Bindings Bindings::Parse(const nlohmann::json& doc, const std::string& file) {
  Reader r{file};
  r.OnlyFields(doc, {"keys", "backKeys", "captureKey", "mouseLook", "pad"}, "top level");
  Bindings b;
  const auto& keys = r.Field(doc, "keys", "top level");
  if (!keys.is_object()) r.Fail("keys", "expected an object of key names to button names");
  for (auto& [key, button] : keys.items()) b.keys.emplace_back(r.Key(key, "keys"), r.Text(button, "keys." + key));
  const auto& back = r.Field(doc, "backKeys", "top level");
  if (!back.is_array()) r.Fail("backKeys", "expected a list of keys");
  for (const auto& k : back) b.backKeys.push_back(r.Key(k, "backKeys"));
  b.captureKey = r.Key(r.Field(doc, "captureKey", "top level"), "captureKey");
  const auto& look = r.Field(doc, "mouseLook", "top level");
  r.OnlyFields(look, {"horizontal", "vertical", "sensitivity"}, "mouseLook");
  b.lookHorizontal = r.Text(r.Field(look, "horizontal", "mouseLook"), "mouseLook.horizontal");
  b.lookVertical = r.Text(r.Field(look, "vertical", "mouseLook"), "mouseLook.vertical");
  b.lookSensitivity = r.Number(r.Field(look, "sensitivity", "mouseLook"), 0.0001f, 10, "mouseLook.sensitivity");
  const auto& pad = r.Field(doc, "pad", "top level");
  r.OnlyFields(pad, {"leftStick", "rightStick", "dpad", "deadZone"}, "pad");
  std::tie(b.moveStickX, b.moveStickY) = r.Pair(r.Field(pad, "leftStick", "pad"), "pad.leftStick");
  std::tie(b.lookStickX, b.lookStickY) = r.Pair(r.Field(pad, "rightStick", "pad"), "pad.rightStick");
  std::tie(b.dpadX, b.dpadY) = r.Pair(r.Field(pad, "dpad", "pad"), "pad.dpad");
  b.deadZone = r.Number(r.Field(pad, "deadZone", "pad"), 0, 0.9f, "pad.deadZone");
  return b;
}

}  // namespace mm
