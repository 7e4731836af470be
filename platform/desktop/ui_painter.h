#pragma once
// The look of the game's UI, drawn into an ImGui draw list: rounded panels with a soft shadow, buttons
// that sink when pressed and grey out when disabled, sliders, toggles, on-screen sticks and text.
// Coordinates here are ImGui's: pixels from the top-left corner.
#include <string_view>

#include "platform/core/math.h"

struct ImDrawList;

namespace mm {

class ImGuiLayer;

struct PixelBox {
  float left, top, width, height;
  float right() const { return left + width; }
  float bottom() const { return top + height; }
};

enum class ControlState { Normal, Pressed, Disabled };

struct TextStyle {
  float pixels = 14;
  Color color = Color::White();
  float alignX = 0;  // 0 left, 0.5 centre, 1 right
  float alignY = 0;  // 0 top, 0.5 middle, 1 bottom
  bool bold = false;
  bool wrap = true;
};

class UiPainter {
 public:
  UiPainter(ImDrawList& list, const ImGuiLayer& fonts, float scale) : list_(list), fonts_(fonts), scale_(scale) {}

  // A plain rectangle of the element's colour; rounded unless it fills the screen.
  void Panel(const PixelBox& box, Color color, bool rounded);
  // A picture (GL texture) tinted by `tint`, optionally with rounded corners.
  void Picture(const PixelBox& box, unsigned texture, Color tint, bool rounded);
  void Button(const PixelBox& box, Color color, ControlState state);
  void Slider(const PixelBox& box, float fraction, Color fill, ControlState state);
  void Toggle(const PixelBox& box, bool on, Color accent, ControlState state);
  // A stick's base around `centre`, its knob moved by `knob` (-1..1 on each axis, y up).
  void Stick(Vec2 centre, float radius, Vec2 knob);
  void Text(const PixelBox& box, std::string_view text, const TextStyle& style);
  // The ring around the control that keys and pads move between.
  void FocusRing(const PixelBox& box);

 private:
  float Rounding(const PixelBox& box) const;
  void Shadow(const PixelBox& box, float rounding);

  ImDrawList& list_;
  const ImGuiLayer& fonts_;
  float scale_;  // pixels per canvas unit: sizes of borders, shadows and corners follow it
};

// The room a text takes as UiPainter::Text draws it in a box `boxWidth` wide: its widest line (wider than
// the box only for a word that does not fit) and the height from the top of its first line's letters to
// the foot of its last (the spacing of the lines between, not around them).
struct TextExtent {
  float width = 0, height = 0;
  float widestWord = 0;  // a word wider than the box is broken inside it
};
TextExtent MeasureText(const ImGuiLayer& fonts, std::string_view text, const TextStyle& style, float boxWidth);
// Whether the text fits the box: wrapped a quarter of its size clear of each side, every word whole and
// no line below the box.
bool TextFits(const ImGuiLayer& fonts, std::string_view text, const TextStyle& style, float boxWidth, float boxHeight);
// The box's width less the room kept clear at the sides.
inline float InnerWidth(const TextStyle& style, float boxWidth) { return boxWidth - 0.5f * style.pixels; }
// The text's style at the largest size from `style.pixels` down to `leastPixels` at which it fits the box
// (at `leastPixels` when none does): a larger text size grows a text as far as its box has room.
TextStyle FittedStyle(const ImGuiLayer& fonts, std::string_view text, TextStyle style, float boxWidth, float boxHeight,
                      float leastPixels);
// Where UiPainter::Text puts the letters: the lines' width and height as laid out (empty for no text).
PixelBox TextInk(const ImGuiLayer& fonts, const PixelBox& box, std::string_view text, const TextStyle& style);

// A control's colour in its state: darker when pressed, grey and faded when disabled.
Color StateColor(Color c, ControlState state);

}  // namespace mm
