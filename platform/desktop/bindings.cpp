/*
 * Turns a JSON document of control bindings into a Bindings value and checks the button names in
 * it. Parse walks the document through a Reader, which looks up SDL names and throws at the first
 * mistake with the file and field in the message. A player's patch is merged into the shipped
 * document first and then goes through the same checks. UnknownButtons is a separate pass over a
 * filled Bindings, as Parse only requires button names to be non-empty text.
 */
#include "platform/desktop/bindings.h"

#include <SDL.h>

#include <set>
#include <stdexcept>

namespace mm {
namespace {

// Read both ways: name to code when parsing, code to name when reporting. The match is exact, so
// "left" is refused.
constexpr std::pair<const char*, int> kMouseButtons[] = {{"Left", SDL_BUTTON_LEFT},
                                                         {"Middle", SDL_BUTTON_MIDDLE},
                                                         {"Right", SDL_BUTTON_RIGHT},
                                                         {"X1", SDL_BUTTON_X1},
                                                         {"X2", SDL_BUTTON_X2}};

// Checks and converts single JSON values. It keeps only a reference to the file name, so that
// string must outlive it. Each check that fails ends in Fail, which throws, so callers need no
// error path.
struct Reader {
  const std::string& file;

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw std::runtime_error(file + ": " + where + ": " + what);
  }
  // The is_object test comes first, so a value of another type is reported as a missing field, and
  // at() is reached only when the name is there.
  const nlohmann::json& Field(const nlohmann::json& j, const char* name, const std::string& where) const {
    if (!j.is_object() || !j.contains(name)) Fail(where, std::string("missing \"") + name + "\"");
    return j.at(name);
  }
  // Refuses misspelt optional-looking names outright instead of ignoring them, so a new field must
  // be added to the caller's list as well as read there.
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
  int MouseButton(const std::string& name, const std::string& where) const {
    for (auto [n, code] : kMouseButtons)
      if (name == n) return code;
    Fail(where, "unknown mouse button \"" + name + "\"");
  }
  int PadButton(const std::string& name, const std::string& where) const {
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) Fail(where, "unknown pad button \"" + name + "\"");
    return b;
  }
  // SDL knows the sticks as axes too, so a valid axis name such as "leftx" still has to be refused
  // here.
  int PadTrigger(const std::string& name, const std::string& where) const {
    SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
    if (a != SDL_CONTROLLER_AXIS_TRIGGERLEFT && a != SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
      Fail(where, "unknown pad trigger \"" + name + "\" (lefttrigger or righttrigger)");
    return a;
  }
  // {"control name": "button name", "control name": ["button name", ...], ...}: a control may feed several
  // buttons (a pad's A jumps in play and presses the focused control in menus).
  template <class Code>
  std::vector<Bindings::Binding> Map(const nlohmann::json& j, const std::string& where, Code code) const {
    // Gives one binding per control and button pair: {"a": ["Jump", "Submit"]} yields two entries
    // with the same code. An empty object gives an empty list. nlohmann::json keeps object keys
    // sorted, so the result follows control names, not the order in the file.
    if (!j.is_object()) Fail(where, "expected an object of control names to button names");
    std::vector<Bindings::Binding> out;
    for (auto& [control, buttons] : j.items()) {
      const std::string at = where + "." + control;
      if (!buttons.is_array()) {
        out.emplace_back(code(control, where), Text(buttons, at));
        continue;
      }
      // An empty list would otherwise drop the control without a word.
      if (buttons.empty()) Fail(at, "expected a name or a list of names");
      for (const auto& button : buttons) out.emplace_back(code(control, where), Text(button, at));
    }
    return out;
  }
  std::pair<std::string, std::string> Pair(const nlohmann::json& j, const std::string& where) const {
    if (!j.is_array() || j.size() != 2) Fail(where, "expected two axis names");
    return {Text(j[0], where), Text(j[1], where)};
  }
  // Both ends are allowed. The comparison is made in float, so 0.9 in the file equals a limit of
  // 0.9f and passes.
  float Number(const nlohmann::json& j, float lo, float hi, const std::string& where) const {
    if (!j.is_number() || j.get<float>() < lo || j.get<float>() > hi)
      Fail(where, "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return j.get<float>();
  }
};

}  // namespace

std::string Bindings::MouseButtonName(int code) {
  for (auto [n, c] : kMouseButtons)
    if (c == code) return n;
  // A code outside the table is shown as its number, so a report can still name it.
  return std::to_string(code);
}

// Each field read here is required and unknown ones are refused at each fixed level. Since errors
// throw, the caller gets a complete Bindings or none.
Bindings Bindings::Parse(const nlohmann::json& doc, const std::string& file) {
  Reader r{file};
  r.OnlyFields(doc, {"keys", "backKeys", "captureKey", "mouse", "pad"}, "top level");
  Bindings b;
  auto key = [&](const std::string& name, const std::string& where) { return r.Key(name, where); };
  b.keys = r.Map(r.Field(doc, "keys", "top level"), "keys", key);
  const auto& back = r.Field(doc, "backKeys", "top level");
  if (!back.is_array()) r.Fail("backKeys", "expected a list of keys");
  for (const auto& k : back) b.backKeys.push_back(r.Key(k, "backKeys"));
  b.captureKey = r.Key(r.Field(doc, "captureKey", "top level"), "captureKey");

  const auto& mouse = r.Field(doc, "mouse", "top level");
  r.OnlyFields(mouse, {"sensitivity", "buttons", "wheel"}, "mouse");
  b.lookSensitivity = r.Number(r.Field(mouse, "sensitivity", "mouse"), 0.0001f, 10, "mouse.sensitivity");
  auto mouseButton = [&](const std::string& name, const std::string& where) { return r.MouseButton(name, where); };
  b.mouseButtons = r.Map(r.Field(mouse, "buttons", "mouse"), "mouse.buttons", mouseButton);
  b.mouseWheel = r.Text(r.Field(mouse, "wheel", "mouse"), "mouse.wheel");

  const auto& pad = r.Field(doc, "pad", "top level");
  r.OnlyFields(pad, {"leftStick", "rightStick", "dpad", "deadZone", "buttons", "backButtons", "triggers", "triggerPoint"},
               "pad");
  std::tie(b.moveStickX, b.moveStickY) = r.Pair(r.Field(pad, "leftStick", "pad"), "pad.leftStick");
  std::tie(b.lookStickX, b.lookStickY) = r.Pair(r.Field(pad, "rightStick", "pad"), "pad.rightStick");
  std::tie(b.dpadX, b.dpadY) = r.Pair(r.Field(pad, "dpad", "pad"), "pad.dpad");
  b.deadZone = r.Number(r.Field(pad, "deadZone", "pad"), 0, 0.9f, "pad.deadZone");
  auto padButton = [&](const std::string& name, const std::string& where) { return r.PadButton(name, where); };
  b.padButtons = r.Map(r.Field(pad, "buttons", "pad"), "pad.buttons", padButton);
  const auto& padBack = r.Field(pad, "backButtons", "pad");
  if (!padBack.is_array()) r.Fail("pad.backButtons", "expected a list of pad buttons");
  for (const auto& p : padBack) b.padBackButtons.push_back(r.PadButton(r.Text(p, "pad.backButtons"), "pad.backButtons"));
  auto trigger = [&](const std::string& name, const std::string& where) { return r.PadTrigger(name, where); };
  b.padTriggers = r.Map(r.Field(pad, "triggers", "pad"), "pad.triggers", trigger);
  b.triggerPoint = r.Number(r.Field(pad, "triggerPoint", "pad"), 0.05f, 1, "pad.triggerPoint");
  return b;
}

Bindings Bindings::Parse(const nlohmann::json& shipped, const nlohmann::json& patch, const std::string& playerFile) {
  // A merge patch that is not an object would replace the whole shipped document, so it is stopped
  // before the merge.
  if (!patch.is_object()) throw std::runtime_error(playerFile + ": expected an object of the bindings to change");
  nlohmann::json doc = shipped;
  // Objects merge field by field, arrays are replaced whole and null removes a field. {"pad":
  // {"deadZone": 0.3}} changes that number alone, and {"keys": {"Space": null}} unbinds Space,
  // while a null for a required field makes Parse report it missing.
  doc.merge_patch(patch);
  return Parse(doc, playerFile);
}

std::vector<std::string> Bindings::UnknownButtons(const std::function<bool(std::string_view)>& known) const {
  std::vector<std::string> unknown;
  // Shared by all the devices, so a name is reported once, with the first control that uses it: an
  // unknown "Jmp" on a key and a pad button appears with the key only.
  std::set<std::string> seen;
  auto check = [&](const std::vector<Binding>& bindings, const char* device, auto controlName) {
    for (const auto& [code, button] : bindings)
      if (!known(button) && seen.insert(button).second)
        unknown.push_back("\"" + button + "\" (" + device + " " + controlName(code) + ")");
  };
  check(keys, "key", [](int code) { return std::string(SDL_GetKeyName(code)); });
  check(mouseButtons, "mouse button", MouseButtonName);
  check(padButtons, "pad button",
        [](int code) { return std::string(SDL_GameControllerGetStringForButton(SDL_GameControllerButton(code))); });
  check(padTriggers, "pad trigger",
        [](int code) { return std::string(SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(code))); });
  // Parse never leaves the wheel empty, but a Bindings filled in another way may, and that counts
  // as no wheel binding.
  if (!mouseWheel.empty() && !known(mouseWheel) && seen.insert(mouseWheel).second)
    unknown.push_back("\"" + mouseWheel + "\" (the mouse wheel)");
  return unknown;
}

}  // namespace mm
