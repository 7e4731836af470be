#include "game/settings/button_hints.h"

#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"
#include "platform/ui/strings.h"
#include "platform/ui/text.h"

namespace mm {

namespace {
const TextKey kXbox{"settings.hints_xbox"}, kPlayStation{"settings.hints_playstation"};
const TextKey kNintendo{"settings.hints_nintendo"}, kOtherPad{"settings.hints_other_pad"};
const TextKey kKeyboard{"settings.hints_keyboard"};
}  // namespace

std::string_view ButtonHints::For(PadKind kind) {
  switch (kind) {
    case PadKind::Xbox: return kXbox.Get();
    case PadKind::PlayStation: return kPlayStation.Get();
    case PadKind::Nintendo: return kNintendo.Get();
    case PadKind::Other: return kOtherPad.Get();
    case PadKind::None: break;
  }
  return kKeyboard.Get();
}

void ButtonHints::OnEnable() { Show(); }

void ButtonHints::OnFrame() {
  if (Input::Pad() != shown_ || Strings::Revision() != shownRevision_) Show();
}

void ButtonHints::Show() {
  shown_ = Input::Pad();
  shownRevision_ = Strings::Revision();
  if (auto* text = object().GetComponent<Text>()) text->text = For(shown_);
}

MM_REGISTER(ButtonHints) {}

}  // namespace mm
