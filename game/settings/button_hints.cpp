#include "game/settings/button_hints.h"

#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"
#include "platform/ui/text.h"

namespace mm {

std::string_view ButtonHints::For(PadKind kind) {
  switch (kind) {
    case PadKind::Xbox: return "A  select     B  back     LB / RB  page";
    case PadKind::PlayStation: return "Cross  select     Circle  back     L1 / R1  page";
    case PadKind::Nintendo: return "A  select     B  back     L / R  page";
    case PadKind::Other: return "South button  select     East button  back     Shoulders  page";
    case PadKind::None: break;
  }
  return "Enter  select     Esc  back     Page Up / Page Down  page";
}

void ButtonHints::OnEnable() { Show(); }

void ButtonHints::OnFrame() {
  if (Input::Pad() != shown_) Show();
}

void ButtonHints::Show() {
  shown_ = Input::Pad();
  if (auto* text = object().GetComponent<Text>()) text->text = For(shown_);
}

MM_REGISTER(ButtonHints) {}

}  // namespace mm
