/*
 * Fills keyed texts from the language tables and holds the size scale and ink measure that all
 * texts share. A change of language calls ShowKeyed on the texts the engine finds; others catch up
 * through OnEnable.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <utility>

#include "platform/core/process_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/ui/strings.h"

namespace mm {

namespace {
float sizeScale = 1;
Text::InkMeasure inkMeasure;
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { sizeScale = 1; });
[[maybe_unused]] const bool kListening = Strings::OnLanguageChanged([] {
  for (Text* t : Engine::Get().FindComponents<Text>()) t->ShowKeyed();
});
}  // namespace

void Text::ShowKeyed() {
  // The same key at the same revision leaves the text alone, so words that code wrote over it last
  // until the key or language changes.
  if (key.empty() || (key == shownKey_ && shownRevision_ == Strings::Revision())) return;
  shownKey_ = key;
  shownRevision_ = Strings::Revision();
  text = Strings::Get(key);
}

void Text::SetInkMeasure(InkMeasure measure) { inkMeasure = std::move(measure); }
bool Text::InkMeasured() { return static_cast<bool>(inkMeasure); }
ScreenRect Text::Ink(const ScreenRect& rect, float scale) const {
  return inkMeasure ? inkMeasure(*this, rect, scale) : ScreenRect{rect.x, rect.y, 0, 0};
}

// Texts can grow but not shrink: 0.5 is stored as 1, and 2 as 1.3.
void Text::SetSizeScale(float scale) { sizeScale = std::clamp(scale, 1.0f, kMaxSizeScale); }
float Text::SizeScale() { return sizeScale; }

MM_REGISTER(Text) {
  type.Base<Graphic>();
  type.Field("text", &Text::text);
  type.Field("key", &Text::key);
  type.Field("fontSize", &Text::fontSize);
  type.Field("leastFontSize", &Text::leastFontSize);
  type.Field("alignment", &Text::alignment);
}

}  // namespace mm
