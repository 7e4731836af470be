#pragma once
// A line (or lines) of text in its rectangle.
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace mm {

class Text : public Graphic {
 public:
  std::string text;
  // In canvas units; the drawer multiplies by the canvas scale.
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;

  // Dark grey: readable on the white of a default image.
  Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

  // The player's text size: every text is drawn this many times its font size (1 to kMaxSizeScale).
  static constexpr float kMaxSizeScale = 1.3f;
  static void SetSizeScale(float scale);
  static float SizeScale();
  // In canvas units, as drawn.
  float DrawnFontSize() const { return static_cast<float>(fontSize) * SizeScale(); }
};

}  // namespace mm
