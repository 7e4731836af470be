#pragma once
// The player's own controls: which key, mouse button, pad button or trigger feeds each action of play,
// kept as a merge patch of the shipped bindings (a value replaces, null removes) so they survive updates
// of the game. A control is named as the bindings file names it, under its section: "keys" ("Q"),
// "mouse.buttons" ("Right"), "pad.buttons" ("y"), "pad.triggers" ("righttrigger"). The menus' own
// buttons (Submit, the page turns), the back keys and the capture key stay as shipped.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mm {

enum class ControlDevice { KeyboardMouse, Pad };

struct Control {
  std::string section, name;
  bool operator==(const Control&) const = default;
};

class Rebinding {
 public:
  Rebinding(nlohmann::json shipped, const nlohmann::json& patch);

  // The actions a player rebinds, in the order the screen lists them.
  static const std::vector<std::string>& Actions();
  static ControlDevice DeviceOf(const Control& c);

  std::vector<Control> ControlsOf(const std::string& action, ControlDevice device) const;
  // The action of play the control feeds, if any.
  std::optional<std::string> ActionOf(const Control& control) const;
  // The back keys and buttons and the mouse's capture key are never rebound.
  bool Reserved(const Control& control) const;

  enum class Outcome { Bound, Taken, Reserved };
  // The control alone feeds the action on its device from now on; refused (Taken, with the other
  // action in `holder`) when it feeds another action, or when it is reserved.
  Outcome Bind(const std::string& action, const Control& control, std::string* holder = nullptr);
  // As Bind, but a control that feeds another action is traded: that action gets this one's controls.
  Outcome Swap(const std::string& action, const Control& control);
  void Reset() { effective_ = shipped_; }

  // What differs from the shipped bindings, as a merge patch (empty when nothing does).
  nlohmann::json Patch() const;
  const nlohmann::json& Effective() const { return effective_; }

 private:
  nlohmann::json& Section(const std::string& section);
  const nlohmann::json* SectionOf(const std::string& section) const;
  void Remove(const std::string& action, ControlDevice device);
  void Add(const std::string& action, const Control& control);

  nlohmann::json shipped_, effective_;
};

// Waiting for the next control a player presses, for the rebinding screen: the devices offer every press
// while it waits and do not play it; a back key or button cancels.
class ControlCapture {
 public:
  static void Begin(ControlDevice device);
  static void Cancel();
  static bool Waiting();
  static std::optional<ControlDevice> WaitingFor();
  // From the devices: true when the press was taken (or cancelled the wait) and is not played.
  static bool Offer(const Control& control);
  static bool OfferBack();
  // The control pressed since Begin, once; nullopt while waiting or after a cancel.
  static std::optional<Control> Take();
  static bool Cancelled();
};

// Where the player's bindings live: the shipped document and the player's patch, and writing a new
// patch so the devices use it at once. The window's devices put one in place; without one (headless)
// the bindings are kept for the run.
class BindingsStore {
 public:
  struct Backend {
    std::function<nlohmann::json()> shipped, patch;
    // False with the reason when the patch could not be written; the devices keep the old bindings.
    std::function<bool(const nlohmann::json& patch, std::string& error)> save;
  };
  static void Use(Backend backend);
  static nlohmann::json Shipped();
  static nlohmann::json Patch();
  static bool Save(const nlohmann::json& patch, std::string& error);
};

}  // namespace mm
