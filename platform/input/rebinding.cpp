/*
 * Keeps two copies of the bindings document, the shipped one and the one in effect, edits only the
 * second and gives their difference as the player's patch. Queries walk the sections of one kind
 * of device and look for an action among the buttons each control feeds; Bind and Swap check first
 * and then edit through Remove and Add. The capture is a single process-wide state that a screen
 * begins, the devices fill through Offer or OfferBack, and the screen empties by polling. The
 * store hands loading and saving to a backend, or to memory where none is set.
 */
#include "platform/input/rebinding.h"

#include <algorithm>
#include <set>

#include "platform/core/process_state.h"
#include "platform/engine/assets.h"

namespace mm {
namespace {

using nlohmann::json;

const std::vector<std::string> kKeyboardMouse = {"keys", "mouse.buttons"};
const std::vector<std::string> kPad = {"pad.buttons", "pad.triggers"};

const std::vector<std::string>& SectionsOf(ControlDevice device) {
  return device == ControlDevice::Pad ? kPad : kKeyboardMouse;
}

bool IsAction(const std::string& button) {
  const auto& actions = Rebinding::Actions();
  return std::find(actions.begin(), actions.end(), button) != actions.end();
}

// An entry is either one string or an array of them. Elements that are not strings are dropped,
// and any other type gives an empty list.
std::vector<std::string> Buttons(const json& entry) {
  if (entry.is_string()) return {entry.get<std::string>()};
  std::vector<std::string> out;
  if (entry.is_array())
    for (const auto& b : entry)
      if (b.is_string()) out.push_back(b.get<std::string>());
  return out;
}

// A single button is written as a plain string, so an entry shipped in that form compares equal
// again once restored and drops out of the patch.
json Entry(const std::vector<std::string>& buttons) { return buttons.size() == 1 ? json(buttons[0]) : json(buttons); }

bool Lists(const json& list, const std::string& name) {
  if (list.is_string()) return list.get<std::string>() == name;
  return list.is_array() && std::find(list.begin(), list.end(), json(name)) != list.end();
}

// Recurses only where both sides are objects; arrays and plain values are replaced whole. From
// {"Q": "Use", "E": "Jump"} to {"E": "Use"} the patch is {"Q": null, "E": "Use"}, null being the
// merge patch's mark for removal.
json MergeDiff(const json& from, const json& to) {
  if (!from.is_object() || !to.is_object()) return to;
  json patch = json::object();
  for (const auto& [key, value] : from.items())
    if (!to.contains(key))
      patch[key] = nullptr;
    else if (to[key] != value)
      patch[key] = MergeDiff(value, to[key]);
  for (const auto& [key, value] : to.items())
    if (!from.contains(key)) patch[key] = value;
  return patch;
}

}  // namespace

// effective_ copies shipped_, which relies on shipped_ being declared first in the class. A patch
// that is not an object is skipped, since merging one would replace the whole document.
Rebinding::Rebinding(json shipped, const json& patch) : shipped_(std::move(shipped)), effective_(shipped_) {
  if (patch.is_object()) effective_.merge_patch(patch);
}

const std::vector<std::string>& Rebinding::Actions() {
  static const std::vector<std::string> actions = {"Forward", "Back",      "Left", "Right", "Run",  "Jump",
                                                   "Use",     "GunChange", "Fire", "Zoom",  "Pause"};
  return actions;
}

ControlDevice Rebinding::DeviceOf(const Control& c) {
  return c.section.rfind("pad.", 0) == 0 ? ControlDevice::Pad : ControlDevice::KeyboardMouse;
}

// Walks the dotted path one part at a time: "pad.buttons" looks up "pad", then "buttons", and ends
// when start passes the string's length. Null when a part is missing or the end is not an object.
const json* Rebinding::SectionOf(const std::string& section) const {
  const json* at = &effective_;
  for (size_t start = 0; start <= section.size();) {
    const size_t dot = std::min(section.find('.', start), section.size());
    const std::string part = section.substr(start, dot - start);
    if (!at->is_object() || !at->contains(part)) return nullptr;
    at = &(*at)[part];
    start = dot + 1;
  }
  return at->is_object() ? at : nullptr;
}

// The same walk for writing: operator[] creates missing parts, so callers that must not add
// sections ask SectionOf first.
json& Rebinding::Section(const std::string& section) {
  json* at = &effective_;
  for (size_t start = 0; start <= section.size();) {
    const size_t dot = std::min(section.find('.', start), section.size());
    at = &(*at)[section.substr(start, dot - start)];
    start = dot + 1;
  }
  if (!at->is_object()) *at = json::object();
  return *at;
}

std::vector<Control> Rebinding::ControlsOf(const std::string& action, ControlDevice device) const {
  std::vector<Control> out;
  for (const std::string& section : SectionsOf(device))
    if (const json* s = SectionOf(section))
      for (const auto& [name, entry] : s->items())
        if (Lists(entry, action)) out.push_back({section, name});
  return out;
}

// Buttons outside Actions() are passed over, so a control that feeds only a menu button counts as
// free.
std::optional<std::string> Rebinding::ActionOf(const Control& control) const {
  const json* s = SectionOf(control.section);
  if (!s || !s->contains(control.name)) return std::nullopt;
  for (const std::string& b : Buttons((*s)[control.name]))
    if (IsAction(b)) return b;
  return std::nullopt;
}

bool Rebinding::Reserved(const Control& control) const {
  if (control.section == "keys")
    return Lists(effective_.value("backKeys", json::array()), control.name) ||
           effective_.value("captureKey", "") == control.name;
  // The const operator[] below needs the key to exist, hence the contains test.
  if (control.section == "pad.buttons" && effective_.contains("pad"))
    return Lists(effective_["pad"].value("backButtons", json::array()), control.name);
  return false;
}

void Rebinding::Remove(const std::string& action, ControlDevice device) {
  for (const std::string& section : SectionsOf(device)) {
    // Creating an absent section here would leave an empty object that shows up in the patch.
    if (!SectionOf(section)) continue;
    json& s = Section(section);
    // Names are gathered first and erased after the loop, as erasing inside it would invalidate
    // the iteration.
    std::vector<std::string> emptied;
    for (auto& [name, entry] : s.items()) {
      std::vector<std::string> buttons = Buttons(entry);
      buttons.erase(std::remove(buttons.begin(), buttons.end(), action), buttons.end());
      if (buttons.empty())
        emptied.push_back(name);
      else
        entry = Entry(buttons);
    }
    for (const std::string& name : emptied) s.erase(name);
  }
}

// Keeps whatever else the control feeds, such as a menu button, and lists the action once.
void Rebinding::Add(const std::string& action, const Control& control) {
  json& s = Section(control.section);
  std::vector<std::string> buttons = s.contains(control.name) ? Buttons(s[control.name]) : std::vector<std::string>{};
  if (std::find(buttons.begin(), buttons.end(), action) == buttons.end()) buttons.push_back(action);
  s[control.name] = Entry(buttons);
}

// Both refusals come before any edit, so a refused call changes nothing. Remove must precede Add,
// or it would strip the new control too; it touches one kind of device, so binding a pad button
// leaves the action's keys alone.
Rebinding::Outcome Rebinding::Bind(const std::string& action, const Control& control, std::string* holder) {
  if (Reserved(control)) return Outcome::Reserved;
  if (auto other = ActionOf(control); other && *other != action) {
    if (holder) *holder = *other;
    return Outcome::Taken;
  }
  Remove(action, DeviceOf(control));
  Add(action, control);
  return Outcome::Bound;
}

Rebinding::Outcome Rebinding::Swap(const std::string& action, const Control& control) {
  if (Reserved(control)) return Outcome::Reserved;
  const auto other = ActionOf(control);
  if (!other || *other == action) return Bind(action, control);
  const ControlDevice device = DeviceOf(control);
  // Copied before Remove erases them, for the other action to receive. With Use on E and Jump on
  // Space, swapping Use onto Space frees E, turns Space into Use and then gives E to Jump.
  const std::vector<Control> mine = ControlsOf(action, device);
  Remove(action, device);
  json& s = Section(control.section);
  // The entry still exists after Remove because it lists the other action. Only this control
  // changes hands; further controls of the other action stay with it.
  std::vector<std::string> buttons = Buttons(s[control.name]);
  buttons.erase(std::remove(buttons.begin(), buttons.end(), *other), buttons.end());
  buttons.push_back(action);
  s[control.name] = Entry(buttons);
  for (const Control& c : mine) Add(*other, c);
  return Outcome::Bound;
}

json Rebinding::Patch() const { return MergeDiff(shipped_, effective_); }

// ---- the capture

namespace {
// At most one of the three is set at a time: waiting after Begin, then either taken or cancelled
// until the screen reads it.
struct Capture {
  std::optional<ControlDevice> waiting;
  std::optional<Control> taken;
  bool cancelled = false;
};
Capture capture;

struct Store {
  BindingsStore::Backend backend;
  json memoryPatch = json::object();
};
// Built on first use, so it is ready even for callers that run during static initialisation.
Store& TheStore() {
  static Store store;
  return store;
}

// The window's store stays: it is put in place once, for the whole run.
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] {
  capture = {};
  TheStore().memoryPatch = json::object();
});
}  // namespace

void ControlCapture::Begin(ControlDevice device) { capture = {device, std::nullopt, false}; }
// Also drops a control not yet taken, and reports a cancel even if nothing was waiting.
void ControlCapture::Cancel() { capture = {std::nullopt, std::nullopt, true}; }
bool ControlCapture::Waiting() { return capture.waiting.has_value(); }
std::optional<ControlDevice> ControlCapture::WaitingFor() { return capture.waiting; }

bool ControlCapture::Offer(const Control& control) {
  if (!capture.waiting) return false;
  // A press of the other kind of device is played as usual (a pad's A in a list of keys moves nothing).
  if (Rebinding::DeviceOf(control) != *capture.waiting) return false;
  capture.taken = control;
  // Ends the wait with the first matching press, so the next one is played.
  capture.waiting.reset();
  return true;
}

// False when nothing waits, which leaves the back press its usual meaning.
bool ControlCapture::OfferBack() {
  if (!capture.waiting) return false;
  Cancel();
  return true;
}

// Reading clears the result, so a screen polling every frame handles each press once.
std::optional<Control> ControlCapture::Take() { return std::exchange(capture.taken, std::nullopt); }

bool ControlCapture::Cancelled() { return std::exchange(capture.cancelled, false); }

// ---- the store

void BindingsStore::Use(Backend backend) { TheStore().backend = std::move(backend); }

json BindingsStore::Shipped() {
  if (TheStore().backend.shipped) return TheStore().backend.shipped();
  return Assets::ReadJson("input/bindings.json");
}

json BindingsStore::Patch() {
  if (TheStore().backend.patch) return TheStore().backend.patch();
  return TheStore().memoryPatch;
}

// Each backend function is tested on its own; without a save function this succeeds and leaves
// `error` untouched.
bool BindingsStore::Save(const json& patch, std::string& error) {
  if (TheStore().backend.save) return TheStore().backend.save(patch, error);
  TheStore().memoryPatch = patch;
  return true;
}

}  // namespace mm
