#pragma once
#include <algorithm>
// A line (or lines) of text in its rectangle.
#include <functional>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace mm {

class Text : public Graphic {
 public:
  // What is shown; taken from the player's language's table when `key` names a text in it.
  std::string text;
  std::string key;
  // In canvas units; the drawer multiplies by the canvas scale.
  int fontSize = 14;
  // A text that may be longer than its box (a control's names) may be drawn this much smaller to fit;
  // 0 keeps it at fontSize at least.
  int leastFontSize = 0;
  float LeastFontSize() const {
    return static_cast<float>(leastFontSize > 0 ? std::min(leastFontSize, fontSize) : fontSize);
  }
  TextAnchor alignment = TextAnchor::UpperLeft;

  // Dark grey: readable on the white of a default image.
  Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

  // The player's text size: every text is drawn this many times its font size (1 to kMaxSizeScale).
  static constexpr float kMaxSizeScale = 1.3f;
  static void SetSizeScale(float scale);
  static float SizeScale();
  // In canvas units, as drawn.
  float DrawnFontSize() const { return static_cast<float>(fontSize) * SizeScale(); }

  // Where the letters fall inside `rect` (pixels) at `scale` pixels per canvas unit, as drawn: only the drawer
  // has the fonts, so it says how to measure them. Without it the ink is unknown (empty, at the rect's corner).
  using InkMeasure = std::function<ScreenRect(const Text&, const ScreenRect& rect, float scale)>;
  static void SetInkMeasure(InkMeasure measure);
  static bool InkMeasured();
  ScreenRect Ink(const ScreenRect& rect, float scale) const;

  void OnEnable() override { ShowKeyed(); }
  // The keyed text in the language chosen now (a text out of sight catches up when it is enabled).
  void ShowKeyed();

 private:
  unsigned shownRevision_ = 0;
  std::string shownKey_;
};

}  // namespace mm
