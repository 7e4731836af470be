/*
 * Turns a click on a row into a new binding and keeps the page's texts in step with the model.
 * Capture marks the waiting row in row_ and starts ControlCapture; OnFrame polls that while a row
 * waits and hands the control it gets to Take, which binds or trades it in model_ and saves the
 * patch. Show rewrites the cells from model_, row_ and device_, so those must be set before it
 * runs. model_ stays empty when the bindings cannot be read, and row_ is -1 when no row waits.
 */
#include "game/settings/rebind_screen.h"

#include <algorithm>

#include "game/settings/control_names.h"
#include "platform/core/log.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"
#include "platform/ui/strings.h"
#include "platform/ui/text.h"

namespace mm {
namespace {

const TextKey kPressKey{"controls.press_key"}, kPressButton{"controls.press_button"};
const TextKey kTaken{"controls.taken"}, kReserved{"controls.reserved"}, kNotSaved{"controls.not_saved"};
const TextKey kNone{"controls.none"}, kBackToShipped{"controls.back_to_shipped"};
const TextKey kCancelled{"controls.cancelled"}, kLeftStick{"controls.left_stick"};

// The actions as the list names them, in Rebinding::Actions() order.
const TextKey kActionNames[] = {TextKey{"controls.forward"}, TextKey{"controls.back"},       TextKey{"controls.left"},
                                TextKey{"controls.right"},   TextKey{"controls.run"},        TextKey{"controls.jump"},
                                TextKey{"controls.use"},     TextKey{"controls.gun_change"}, TextKey{"controls.fire"},
                                TextKey{"controls.zoom"},    TextKey{"controls.pause"}};

std::string ActionName(const std::string& action) {
  const auto& actions = Rebinding::Actions();
  // The index is shared with kActionNames, so a new action needs its name at the same place there.
  // An action not in the list is shown by its raw name.
  for (size_t i = 0; i < actions.size(); ++i)
    if (actions[i] == action) return kActionNames[i].Get();
  return action;
}

// The mouse wheel is not rebound, but the player should see what it does.
std::optional<std::string> WheelAction(const Rebinding& model) {
  const auto& effective = model.Effective();
  // value() throws on JSON that is not an object, so the shape is checked first.
  if (!effective.contains("mouse") || !effective["mouse"].is_object()) return std::nullopt;
  const std::string wheel = effective["mouse"].value("wheel", "");
  if (wheel.empty()) return std::nullopt;
  return wheel;
}

// The back key and button pause play too; they are never rebound, but the player should see them there.
std::optional<Control> BackControl(const Rebinding& model, ControlDevice device) {
  const auto& effective = model.Effective();
  const nlohmann::json* list = nullptr;
  if (device == ControlDevice::KeyboardMouse && effective.contains("backKeys")) list = &effective["backKeys"];
  if (device == ControlDevice::Pad && effective.contains("pad") && effective["pad"].contains("backButtons"))
    list = &effective["pad"]["backButtons"];
  // Only the first back control is shown; a list that is absent, empty or does not start with a
  // string gives none.
  if (!list || !list->is_array() || list->empty() || !(*list)[0].is_string()) return std::nullopt;
  return Control{device == ControlDevice::Pad ? "pad.buttons" : "keys", (*list)[0].get<std::string>()};
}

// A key bound on both sides of the keyboard reads as one ("Shift", not "Left Shift / Right Shift").
std::vector<Control> BothSidesAsOne(std::vector<Control> controls) {
  for (size_t i = 0; i < controls.size(); ++i) {
    // The space matters: the arrow key is plain "Left" and must not be taken for half of a pair.
    if (controls[i].section != "keys" || !controls[i].name.starts_with("Left ")) continue;
    const std::string key = controls[i].name.substr(5);
    const auto right = std::find(controls.begin(), controls.end(), Control{"keys", "Right " + key});
    if (right == controls.end()) continue;
    controls[i].name = key;
    // Erasing an earlier entry moves this one down, so the index follows it or the next control
    // would be skipped. With "Right Shift", "Left Shift", i goes from 1 to 0, the erase leaves
    // "Shift" at 0, and the loop goes on at 1.
    if (static_cast<size_t>(right - controls.begin()) < i) --i;
    controls.erase(right);
  }
  return controls;
}

}  // namespace

std::string RebindScreen::Describe(const Control& c) { return ControlNames::Of(c, Input::Pad()); }

void RebindScreen::OnEnable() {
  try {
    model_.emplace(BindingsStore::Shipped(), BindingsStore::Patch());
  } catch (const std::exception& e) {
    // Without a model the page still opens: the cells read as having no control, and Capture and
    // Reset do nothing.
    model_.reset();
    Log::Error(std::string("controls: ") + e.what());
  }
  row_ = -1;
  offered_.reset();
  Say("");
  Show();
}

void RebindScreen::OnDisable() {
  if (row_ >= 0) ControlCapture::Cancel();
  ControlCapture::Cancelled();
  row_ = -1;
}

void RebindScreen::Capture(int row, ControlDevice device) {
  if (!model_ || row < 0 || row >= static_cast<int>(Rebinding::Actions().size())) return;
  row_ = row;
  device_ = device;
  // A control refused for another row must not count as the first press of a trade on this one.
  offered_.reset();
  ControlCapture::Begin(device);
  Say("");
  Show();
}

void RebindScreen::OnFrame() {
  // The cells hold finished text, so a different pad or language means writing them again, even
  // while a row waits.
  if (Input::Pad() != shownPad_ || Strings::Revision() != shownRevision_) Show();
  if (row_ < 0) return;
  if (auto control = ControlCapture::Take()) {
    Take(*control);
  } else if (ControlCapture::Cancelled()) {
    row_ = -1;
    offered_.reset();
    Say(kCancelled.Get());
    Show();
  }
}

void RebindScreen::Take(const Control& control) {
  const std::string& action = Rebinding::Actions()[static_cast<size_t>(row_)];
  std::string holder;
  // Say E already feeds another action: the first E is refused and kept in offered_, a second E
  // swaps the two, and a different key in between goes through Bind as usual and ends the offer.
  const bool trade = offered_ && *offered_ == control;
  const auto outcome = trade ? model_->Swap(action, control) : model_->Bind(action, control, &holder);
  offered_.reset();
  if (outcome == Rebinding::Outcome::Taken) {
    // Shown, refused, and the wait goes on: the same control again trades the two actions' controls.
    offered_ = control;
    // row_ is left set, so OnFrame keeps polling for the next press and the cell goes on showing
    // the waiting line.
    ControlCapture::Begin(device_);
    Say(kTaken.Format({{"control", Describe(control)}, {"action", ActionName(holder)}}));
    return;
  }
  // Cleared before Show, or the cell would still read as waiting.
  row_ = -1;
  if (outcome == Rebinding::Outcome::Reserved) {
    Say(kReserved.Format({{"control", Describe(control)}}));
  } else {
    Save();
  }
  Show();
}

void RebindScreen::Reset() {
  if (!model_) return;
  if (row_ >= 0) ControlCapture::Cancel();
  ControlCapture::Cancelled();
  row_ = -1;
  model_->Reset();
  // Save has already put up its own message if it failed, so only a success is announced here.
  if (Save()) Say(kBackToShipped.Get());
  Show();
}

bool RebindScreen::Save() {
  std::string error;
  if (BindingsStore::Save(model_->Patch(), error)) {
    Say("");
    return true;
  }
  Log::Error("controls: " + error);
  Say(kNotSaved.Get());  // the reason (a path, the system's words) is for the log
  model_.emplace(BindingsStore::Shipped(), BindingsStore::Patch());  // what the devices still play
  return false;
}

std::string RebindScreen::Cell(const Rebinding& model, size_t row, ControlDevice device) {
  const auto& actions = Rebinding::Actions();
  std::string shown;
  // The pause row starts with the fixed back control, and the bound ones follow it after " / ".
  if (actions[row] == "Pause")
    if (auto back = BackControl(model, device)) shown = Describe(*back);
  for (const Control& c : BothSidesAsOne(model.ControlsOf(actions[row], device)))
    shown += (shown.empty() ? "" : " / ") + Describe(c);
  // With no wheel action set, the empty optional equals no row's action.
  if (device == ControlDevice::KeyboardMouse && WheelAction(model) == actions[row])
    shown += (shown.empty() ? "" : " / ") + Describe({"mouse.wheel", ""});
  // The pad walks with its left stick, which is not rebound.
  const bool walks = device == ControlDevice::Pad && row < 4;
  // Rows 0 to 3 are the four directions. The stick is named only when no pad button is bound to
  // the row, since bound controls take precedence.
  return !shown.empty() ? shown : (walks ? kLeftStick : kNone).Get();
}

std::string RebindScreen::Waiting(ControlDevice device) {
  return (device == ControlDevice::Pad ? kPressButton : kPressKey).Get();
}

void RebindScreen::Show() {
  shownPad_ = Input::Pad();
  shownRevision_ = Strings::Revision();
  for (size_t i = 0; i < Rebinding::Actions().size(); ++i)
    for (ControlDevice device : {ControlDevice::KeyboardMouse, ControlDevice::Pad}) {
      const auto& texts = device == ControlDevice::Pad ? padTexts : keyTexts;
      // A text list shorter than the actions, or an empty handle, just leaves that cell out.
      Text* t = i < texts.size() ? texts[i].Get() : nullptr;
      if (!t) continue;
      if (row_ == static_cast<int>(i) && device_ == device)
        t->text = Waiting(device);
      else
        t->text = model_ ? Cell(*model_, i, device) : kNone.Get();
    }
}

void RebindScreen::Say(std::string line) {
  if (Text* t = message.Get()) t->text = std::move(line);
}

// The capture ops carry only a row; which device is meant lies in the op chosen.
MM_REGISTER(RebindScreen) {
  type.Field("keyTexts", &RebindScreen::keyTexts);
  type.Field("padTexts", &RebindScreen::padTexts);
  type.Field("message", &RebindScreen::message);
  type.Op("CaptureKeys", &RebindScreen::CaptureKeys);
  type.Op("CapturePad", &RebindScreen::CapturePad);
  type.Op("Reset", &RebindScreen::Reset);
}

}  // namespace mm
