/*
 * Writes the menu's hint line into the Text on the same object. For fills the translated sentence
 * with the names of four buttons or keys; OnFrame compares the pad and the language revision with
 * those last shown and rebuilds the line only when one of them differs.
 */
#include "game/settings/button_hints.h"

#include "game/settings/control_names.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"
#include "platform/ui/strings.h"
#include "platform/ui/text.h"

namespace mm {

namespace {
const TextKey kHints{"settings.hints"};
}  // namespace

// The menus' own buttons and keys, which are never rebound.
std::string ButtonHints::For(PadKind kind) {
  // This case has to be caught here, because ControlNames::PadButton takes None for an Xbox pad.
  if (kind == PadKind::None)
    return kHints.Format({{"select", ControlNames::Key("Return")},
                          {"back", ControlNames::Key("Escape")},
                          {"previous", ControlNames::Key("PageUp")},
                          {"next", ControlNames::Key("PageDown")}});
  // The names stand for positions, so select reads "A" on an Xbox pad and "B" on a Nintendo one.
  return kHints.Format({{"select", ControlNames::PadButton("a", kind)},
                        {"back", ControlNames::PadButton("b", kind)},
                        {"previous", ControlNames::PadButton("leftshoulder", kind)},
                        {"next", ControlNames::PadButton("rightshoulder", kind)}});
}

void ButtonHints::OnEnable() { Show(); }

void ButtonHints::OnFrame() {
  if (Input::Pad() != shown_ || Strings::Revision() != shownRevision_) Show();
}

void ButtonHints::Show() {
  // Both values are noted even when the object has no Text, so OnFrame does not try again each
  // frame.
  shown_ = Input::Pad();
  shownRevision_ = Strings::Revision();
  if (auto* text = object().GetComponent<Text>()) text->text = For(shown_);
}

MM_REGISTER(ButtonHints) {}

}  // namespace mm
