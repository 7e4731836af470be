#pragma once
// The controls page: every action of play with the keys and mouse buttons and the pad buttons that feed
// it. A click on one waits for the next key or button pressed and binds it to that action alone; one that
// already feeds another action is refused and named, and pressed again it trades places with it; the
// back key ends the wait. Each change is written at once as the player's bindings (a merge patch of the
// shipped ones) and played from the next press. Reset goes back to the shipped bindings.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/input/input.h"
#include "platform/input/rebinding.h"

namespace mm {

class Text;

class RebindScreen : public Component {
 public:
  // One of each a row, in the order of Rebinding::Actions().
  std::vector<Handle<Text>> keyTexts, padTexts;
  Handle<Text> message;

  void CaptureKeys(int row) { Capture(row, ControlDevice::KeyboardMouse); }
  void CapturePad(int row) { Capture(row, ControlDevice::Pad); }
  void Reset();

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  // A control as the player reads it, in their language and their pad's names.
  static std::string Describe(const Control& control);
  // What a row shows for a device: its controls, or what stands in for none; and the line while waiting.
  static std::string Cell(const Rebinding& model, size_t row, ControlDevice device);
  static std::string Waiting(ControlDevice device);

 private:
  void Capture(int row, ControlDevice device);
  void Take(const Control& control);
  bool Save();
  void Show();
  void Say(std::string line);

  std::optional<Rebinding> model_;
  int row_ = -1;
  ControlDevice device_ = ControlDevice::KeyboardMouse;
  PadKind shownPad_ = PadKind::None;
  unsigned shownRevision_ = 0;
  std::optional<Control> offered_;  // a control refused as another action's: pressed again, it is traded
};

}  // namespace mm
