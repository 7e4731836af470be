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
};

}  // namespace mm
