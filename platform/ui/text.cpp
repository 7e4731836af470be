#include "platform/ui/text.h"

#include <algorithm>

#include "platform/core/process_state.h"
#include "platform/engine/object.h"

namespace mm {

namespace {
float sizeScale = 1;
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { sizeScale = 1; });
}  // namespace

void Text::SetSizeScale(float scale) { sizeScale = std::clamp(scale, 1.0f, kMaxSizeScale); }
float Text::SizeScale() { return sizeScale; }

MM_REGISTER(Text) {
  type.Base<Graphic>();
  type.Field("text", &Text::text);
  type.Field("fontSize", &Text::fontSize);
  type.Field("alignment", &Text::alignment);
}

}  // namespace mm
