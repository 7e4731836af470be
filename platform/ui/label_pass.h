#pragma once
// The immediate-mode label pass: components draw labels from OnLabels, at pixel rectangles, and the
// drawer shows this frame's labels after the pass. The list is emptied when the next frame starts.
#include <string>
#include <span>
#include <string_view>

#include "platform/core/math.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/text_anchor.h"

namespace mm {

struct LabelStyle {
  int fontSize = 14;  // pixels
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
};

struct Label {
  ScreenRect rect;
  std::string text;
  LabelStyle style;
};

class LabelPass {
 public:
  static void Draw(const ScreenRect& rect, std::string_view text, const LabelStyle& style = {});
  // The labels drawn since this frame started, in the order they were drawn.
  static std::span<const Label> Labels();
};

}  // namespace mm
