/*
 * Keeps the state of named buttons, axes, keys and window focus, which input sources set and game
 * code reads. One shared state object loads the settings file on first use and joins the engine as
 * a system in the input phase. At frame start it moves the smoothed axes towards their raw values;
 * at frame end it clears the press and release marks and the look motion, so these last for one
 * frame. Unknown button and axis names read as idle and are logged once.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/process_state.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/input/axis_set.h"

namespace mm {
namespace {

// `held` lasts until the next change, while `down` and `up` mark changes and stay set until the
// frame ends.
struct ButtonState {
  bool held = false, down = false, up = false;

  // A press let go before the frame that would see it still reads held for that one frame, so a tap
  // shorter than a frame acts as a press of one frame.
  bool HeldThisFrame() const { return held || down; }

  // Repeating the present state marks nothing, so a source may send it every frame. A press and
  // release within one frame leave held false with both down and up true.
  void Set(bool on) {
    if (on == held) return;
    held = on;
    (on ? down : up) = true;
  }
};

class InputState : public EngineSystem {
 public:
  std::unordered_map<std::string, ButtonState, StringViewHash, std::equal_to<>> buttons;
  AxisSet axes;
  // Indexed by the KeyCode's value, so Escape must stay the highest one; a key above it would
  // index past the end.
  std::array<ButtonState, static_cast<size_t>(KeyCode::Escape) + 1> keys{};
  ButtonState away;  // held while the game's window is not the player's
  PadKind pad = PadKind::None;
  InputDevice lastDevice = InputDevice::Touch;
  Vec2 lookMotion;
  std::set<std::string, std::less<>> reported;
  bool loaded = false;

  // Unscaled time, so axes keep moving while the time scale is 0, as in a paused game.
  void OnFrameStart() override { axes.Advance(Engine::Get().clock().unscaledDelta); }
  void OnFrameEnd() override {
    for (auto& [name, b] : buttons) b.down = b.up = false;
    for (auto& k : keys) k.down = k.up = false;
    away.down = away.up = false;
    lookMotion = {};
  }

  // The names of the settings file, read on first use.
  void EnsureLoaded() {
    if (loaded) return;
    // Set before loading, because LoadSettings calls EnsureLoaded again and would otherwise
    // recurse without end. It also means that a missing or unreadable file is reported once and
    // not tried again until a reset.
    loaded = true;
    Engine::Get().AddSystem(this, SystemPhase::Input);
    if (!Assets::Exists(Input::kSettingsFile)) {
      Log::Error(std::string("input: ") + Input::kSettingsFile + " is missing; no buttons or axes are known");
      return;
    }
    try {
      Input::LoadSettings(Assets::ReadJson(Input::kSettingsFile), Input::kSettingsFile);
    } catch (const AssetError& e) {
      Log::Error(std::string("input: ") + e.what());
    }
  }

  void ReportUnknown(const char* kind, std::string_view name) {
    // The emplace succeeds only for a kind and name not seen before, so code that asks for a wrong
    // name every frame logs it once. The kind is part of the key: a button and an axis of the same
    // name are reported separately.
    if (reported.emplace(std::string(kind) + ":" + std::string(name)).second)
      Log::Error(std::string("input: no ") + kind + " named \"" + std::string(name) + "\" in " + Input::kSettingsFile);
  }

  // Null for an unknown name, which callers must check. The pointer holds until the button map is
  // cleared by new settings or a reset, so it should not be kept.
  ButtonState* Button(std::string_view name) {
    EnsureLoaded();
    auto it = buttons.find(name);
    if (it != buttons.end()) return &it->second;
    ReportUnknown("button", name);
    return nullptr;
  }

  SmoothedAxis* Axis(std::string_view name) {
    EnsureLoaded();
    if (SmoothedAxis* a = axes.Find(name)) return a;
    ReportUnknown("axis", name);
    return nullptr;
  }

  ButtonState& Key(KeyCode key) {
    EnsureLoaded();
    return keys[static_cast<size_t>(key)];
  }

  ButtonState& Away() {
    EnsureLoaded();
    return away;
  }
};

InputState& State() {
  static InputState state;
  return state;
}

// With `loaded` false again, the next use reads the settings file and adds the system to the
// engine once more.
[[maybe_unused]] const bool kResets = ProcessState::OnReset([] {
  InputState& s = State();
  s.buttons.clear();
  s.axes.Clear();
  s.keys = {};
  s.away = {};
  s.pad = PadKind::None;
  s.lastDevice = InputDevice::Touch;
  s.lookMotion = {};
  s.reported.clear();
  s.loaded = false;
});

struct ParsedSettings {
  std::vector<std::string> buttons;
  std::vector<std::pair<std::string, float>> axes;
};

[[noreturn]] void Bad(const std::string& what) { throw std::runtime_error(what); }

// Refuses unknown keys, so a misspelt "sensitivity" is an error and does not quietly leave the
// axis at its default.
void CheckKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, const std::string& where) {
  for (const auto& [key, value] : j.items())
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
      Bad(where + " has no key \"" + key + "\"");
}

std::string Name(const nlohmann::json& j, const std::string& where) {
  if (!j.is_string() || j.get<std::string>().empty()) Bad(where + ": a name must be a non-empty string");
  return j.get<std::string>();
}

// Collects everything into a separate result and throws at the first fault, so a bad document
// changes no live state. A list left out counts as empty: a document with just one axis "X" and no
// sensitivity gives no buttons and X at rate 3.
ParsedSettings Parse(const nlohmann::json& doc) {
  if (!doc.is_object()) Bad("the settings file must be an object");
  CheckKeys(doc, {"buttons", "axes"}, "the settings file");
  ParsedSettings out;
  const auto& buttons = doc.value("buttons", nlohmann::json::array());
  const auto& axes = doc.value("axes", nlohmann::json::array());
  if (!buttons.is_array() || !axes.is_array()) Bad("\"buttons\" and \"axes\" must be lists");
  for (size_t i = 0; i < buttons.size(); ++i) out.buttons.push_back(Name(buttons[i], "button " + std::to_string(i)));
  for (size_t i = 0; i < axes.size(); ++i) {
    std::string where = "axis " + std::to_string(i);
    const auto& a = axes[i];
    if (!a.is_object() || !a.contains("name")) Bad(where + " must be {\"name\", \"sensitivity\"}");
    CheckKeys(a, {"name", "sensitivity"}, where);
    float sensitivity = 3;
    if (a.contains("sensitivity")) {
      // The type is tested first, since get<float> throws its own, less helpful error on a text.
      if (!a["sensitivity"].is_number() || a["sensitivity"].get<float>() <= 0)
        Bad(where + ": \"sensitivity\" must be a number above 0");
      sensitivity = a["sensitivity"].get<float>();
    }
    out.axes.emplace_back(Name(a["name"], where), sensitivity);
  }
  return out;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  if (name == "Escape") return KeyCode::Escape;
  return std::nullopt;
}

// Replaces all names or none. On success the old buttons and axes go with their state: a held
// button becomes unheld without an up mark, and axes restart at 0. If an axis is listed twice, the
// later sensitivity wins.
bool Input::LoadSettings(const nlohmann::json& doc, const std::string& file) {
  InputState& s = State();
  s.EnsureLoaded();  // what a bad document leaves in place is the shipped names
  ParsedSettings parsed;
  try {
    parsed = Parse(doc);
  } catch (const std::exception& e) {
    Log::Error("input: " + file + ": " + e.what() + "; the known buttons and axes are kept");
    return false;
  }
  s.buttons.clear();
  s.axes.Clear();
  // Names reported as unknown are forgotten, because the new settings may define them, and those
  // still missing deserve a fresh report.
  s.reported.clear();
  for (const auto& b : parsed.buttons) s.buttons[b];
  for (const auto& [name, sensitivity] : parsed.axes) s.axes.Add(name).rate = sensitivity;
  return true;
}

// Asks without logging, unlike the getters, so callers can probe for a button that may not exist.
bool Input::HasButton(std::string_view name) {
  InputState& s = State();
  s.EnsureLoaded();
  return s.buttons.contains(name);
}

PadKind Input::Pad() { return State().pad; }
void Input::SetPad(PadKind kind) { State().pad = kind; }

InputDevice Input::LastDevice() { return State().lastDevice; }
void Input::UseDevice(InputDevice device) { State().lastDevice = device; }

// Looks only at the names held at this moment; it neither loads the settings nor reports an
// unknown name.
bool Input::Knows(std::string_view name) {
  InputState& s = State();
  return s.buttons.find(name) != s.buttons.end() || s.axes.Find(name) != nullptr;
}

bool Input::GetButton(std::string_view name) {
  auto* b = State().Button(name);
  return b && b->HeldThisFrame();
}

bool Input::GetButtonDown(std::string_view name) {
  auto* b = State().Button(name);
  return b && b->down;
}

bool Input::GetButtonUp(std::string_view name) {
  auto* b = State().Button(name);
  return b && b->up;
}

void Input::SetButton(std::string_view name, bool held) {
  if (auto* b = State().Button(name)) b->Set(held);
}

float Input::GetAxis(std::string_view name) {
  auto* a = State().Axis(name);
  return a ? a->smoothed : 0;
}

float Input::GetAxisRaw(std::string_view name) {
  auto* a = State().Axis(name);
  return a ? a->raw : 0;
}

void Input::SetAxis(std::string_view name, float value) {
  // Checked before the clamp, since NaN compares false with both bounds and could pass through it
  // into the smoothed value.
  if (!std::isfinite(value)) {
    Log::Error("input: axis \"" + std::string(name) + "\" set to a value that is not a number; ignored");
    return;
  }
  // Only the raw value changes here, so 2.5 is stored as 1 and GetAxis follows at the axis's rate
  // from the next Advance.
  if (auto* a = State().Axis(name)) a->raw = Clamp(value, -1.0f, 1.0f);
}

bool Input::GetKey(KeyCode key) { return State().Key(key).HeldThisFrame(); }
bool Input::GetKeyDown(KeyCode key) { return State().Key(key).down; }
bool Input::GetKeyUp(KeyCode key) { return State().Key(key).up; }
void Input::SetKey(KeyCode key, bool held) { State().Key(key).Set(held); }

Vec2 Input::LookMotion() { return State().lookMotion; }

// Motions add up within a frame: (3, 0) and then (2, 1) read as (5, 1). One NaN would spoil the
// sum until the frame ends, hence the check.
void Input::AddLookMotion(Vec2 motion) {
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y)) {
    Log::Error("input: a look motion that is not a number; ignored");
    return;
  }
  State().lookMotion += motion;
}

// Focus is kept inverted, as a button held while the player is away. If focus is lost and regained
// within one frame, HasFocus is true and FocusLost still reports the loss for that frame.
bool Input::HasFocus() { return !State().Away().held; }
bool Input::FocusLost() { return State().Away().down; }
void Input::SetFocus(bool focused) { State().Away().Set(!focused); }

}  // namespace mm
