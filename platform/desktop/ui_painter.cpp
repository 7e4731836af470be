/*
 * Turns boxes, colours and control states into shapes in an ImGui draw list, and lays out text for
 * drawing as well as measuring. Text, TextInk and MeasureText break lines through the same
 * ForEachLine, so they agree on wrapping at a given width and size; FittedStyle shrinks a style
 * until TextFits accepts it. Shapes added later cover earlier ones, so shadows go in before faces
 * and tracks before knobs. Sizes of borders, gaps and corners are multiplied by the painter's
 * scale.
 */
#include "platform/desktop/ui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>

#include "platform/desktop/imgui_layer.h"

namespace mm {
namespace {

ImU32 ToU32(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Color Scaled(Color c, float k) { return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a}; }

// Green counts most and blue least, roughly as the eye weighs them.
float Luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

ImVec2 Min(const PixelBox& b) { return {b.left, b.top}; }
ImVec2 Max(const PixelBox& b) { return {b.right(), b.bottom()}; }

PixelBox Shifted(const PixelBox& b, float dx, float dy) { return {b.left + dx, b.top + dy, b.width, b.height}; }

constexpr float kLineSpacing = 1.15f;  // times the text's size

// Calls line(begin, end) for every line of `text` wrapped at `width` (no wrap when width <= 0).
template <class F>
void ForEachLine(const ImFont& font, float pixels, std::string_view text, float width, F&& line) {
  const char* s = text.data();
  const char* end = s + text.size();
  float scale = pixels / font.FontSize;
  for (;;) {
    const char* paragraphEnd = std::find(s, end, '\n');
    // Runs at least once, so an empty paragraph still counts as a line: "a\n\nb" gives three
    // lines, and a newline at the end adds an empty one.
    do {
      const char* lineEnd = width > 0 ? font.CalcWordWrapPositionA(scale, s, paragraphEnd, width) : paragraphEnd;
      // Taking at least one byte also keeps the loop moving; with an empty line `s` would stay
      // where it is for good.
      if (lineEnd == s && s < paragraphEnd) lineEnd = s + 1;  // a word wider than the box still shows
      line(s, lineEnd);
      // The spaces at a wrap are dropped, so the next line starts with its word and alignment is
      // not thrown off.
      s = lineEnd;
      while (s < paragraphEnd && *s == ' ') ++s;
    } while (s < paragraphEnd);
    if (paragraphEnd == end) return;
    s = paragraphEnd + 1;
  }
}

}  // namespace

TextExtent MeasureText(const ImGuiLayer& fonts, std::string_view text, const TextStyle& style, float boxWidth) {
  TextExtent extent;
  if (text.empty() || style.pixels <= 0) return extent;
  ImFont& font = *fonts.FontFor(style.pixels, style.bold);
  int lines = 0;
  ForEachLine(font, style.pixels, text, style.wrap ? boxWidth : 0, [&](const char* b, const char* e) {
    extent.width = std::max(extent.width, font.CalcTextSizeA(style.pixels, FLT_MAX, 0, b, e).x);
    ++lines;
  });
  // Words are measured apart from the lines because wrapping hides a broken word: each of its
  // pieces fits the width although the whole does not.
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find_first_of(" \n", start), text.size());
    if (end > start)
      extent.widestWord = std::max(
          extent.widestWord, font.CalcTextSizeA(style.pixels, FLT_MAX, 0, text.data() + start, text.data() + end).x);
    start = end + 1;
  }
  // Spacing counts only between lines: three lines at 20 pixels take 2 * 20 * 1.15 + 20 = 66.
  extent.height = static_cast<float>(lines - 1) * style.pixels * kLineSpacing + style.pixels;
  return extent;
}

bool TextFits(const ImGuiLayer& fonts, std::string_view text, const TextStyle& style, float boxWidth, float boxHeight) {
  // Text of 20 pixels in a box 100 wide is measured against 90.
  const float inner = InnerWidth(style, boxWidth);
  const TextExtent e = MeasureText(fonts, text, style, inner);
  return e.widestWord <= inner && e.width <= inner && e.height <= boxHeight;
}

// Measures afresh at each step, since the wrapping changes with the size: 30, then 28.8, then
// about 27.6. The last step is held at `leastPixels`, which ends the search even when nothing
// fits; a style already at or below it comes back unchanged.
TextStyle FittedStyle(const ImGuiLayer& fonts, std::string_view text, TextStyle style, float boxWidth, float boxHeight,
                      float leastPixels) {
  constexpr float kStep = 0.96f;
  for (;;) {
    if (TextFits(fonts, text, style, boxWidth, boxHeight) || style.pixels <= leastPixels) return style;
    style.pixels = std::max(leastPixels, style.pixels * kStep);
  }
}

Color StateColor(Color c, ControlState state) {
  if (state == ControlState::Pressed) return Scaled(c, 0.78f);
  if (state == ControlState::Normal) return c;
  // Squeezes brightness into 0.15 to 0.85, so that black and white controls both turn a visible
  // grey when disabled.
  float grey = Luminance(c) * 0.7f + 0.15f;
  return {grey, grey, grey, c.a * 0.6f};
}

void UiPainter::FocusRing(const PixelBox& box) {
  // The corner radius grows by the gap, so the ring runs parallel to the control's own corners.
  const float gap = 5 * scale_, r = Rounding(box) + gap;
  const PixelBox ring{box.left - gap, box.top - gap, box.width + 2 * gap, box.height + 2 * gap};
  // The wider dark stroke goes below the yellow one and shows 1.5 units on each side of it, which
  // sets the ring off from a bright background.
  list_.AddRect(Min(ring), Max(ring), ToU32({0, 0, 0, 0.55f}), r, 0, 7 * scale_);
  list_.AddRect(Min(ring), Max(ring), ToU32({1.0f, 0.85f, 0.2f, 1}), r, 0, 4 * scale_);
}

float UiPainter::Rounding(const PixelBox& box) const {
  // At most half the shorter side: at scale 1 a box 20 pixels high gets a radius of 10 instead of
  // 14.
  return std::min(14 * scale_, std::min(box.width, box.height) * 0.5f);
}

void UiPainter::Shadow(const PixelBox& box, float rounding) {
  float d = 3 * scale_;
  list_.AddRectFilled(Min(Shifted(box, 0, d)), Max(Shifted(box, 0, d)), ToU32({0, 0, 0, 0.28f}), rounding);
}

void UiPainter::Panel(const PixelBox& box, Color color, bool rounded) {
  float r = rounded ? Rounding(box) : 0;
  // Under a see-through panel the shadow would show through its face, so it is left out at an
  // alpha of 0.5 or less.
  if (rounded && color.a > 0.5f) Shadow(box, r);
  list_.AddRectFilled(Min(box), Max(box), ToU32(color), r);
}

void UiPainter::Picture(const PixelBox& box, unsigned texture, Color tint, bool rounded) {
  // ImGui carries the GL texture name as an opaque id and uses it only when the list is rendered,
  // so the texture must live until then.
  auto id = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
  list_.AddImageRounded(id, Min(box), Max(box), {0, 0}, {1, 1}, ToU32(tint), rounded ? Rounding(box) : 0);
}

void UiPainter::Button(const PixelBox& box, Color color, ControlState state) {
  float r = Rounding(box);
  // A pressed face moves down and loses its shadow, which together make it look pushed in.
  float sink = state == ControlState::Pressed ? 2 * scale_ : 0;
  Color face = StateColor(color, state);
  if (state != ControlState::Pressed) Shadow(box, r);
  PixelBox b = Shifted(box, 0, sink);
  list_.AddRectFilled(Min(b), Max(b), ToU32(face), r);
  // A lighter upper half and a thin rim give the face some depth.
  PixelBox top{b.left + 2 * scale_, b.top + 2 * scale_, b.width - 4 * scale_, b.height * 0.45f};
  // The radius is reduced by the inset of the highlight and kept from going negative on tiny
  // buttons. Its alpha follows the face, so the gloss fades with a disabled button.
  list_.AddRectFilled(Min(top), Max(top), ToU32({1, 1, 1, 0.14f * face.a}), std::max(r - 2 * scale_, 0.0f),
                      ImDrawFlags_RoundCornersTop);
  list_.AddRect(Min(b), Max(b), ToU32(WithAlpha(Scaled(face, 0.6f), face.a)), r, 0, std::max(1.0f, 1.5f * scale_));
}

void UiPainter::Slider(const PixelBox& box, float fraction, Color fill, ControlState state) {
  fraction = Clamp01(fraction);
  // Pressing leaves the fill alone and shows on the knob instead.
  if (state == ControlState::Disabled) fill = StateColor(fill, state);
  float trackH = std::max(6 * scale_, box.height * 0.28f), knobR = std::min(box.height * 0.5f, 16 * scale_);
  // The track is inset by the knob's radius so the knob stays inside the box at both ends: in a
  // box 200 wide with a radius of 16, the centre runs from 16 to 184.
  float cy = box.top + box.height * 0.5f, left = box.left + knobR, right = box.right() - knobR;
  float x = left + (right - left) * fraction;
  list_.AddRectFilled({left, cy - trackH * 0.5f}, {right, cy + trackH * 0.5f}, ToU32({0, 0, 0, 0.35f}), trackH * 0.5f);
  list_.AddRectFilled({left, cy - trackH * 0.5f}, {x, cy + trackH * 0.5f}, ToU32(fill), trackH * 0.5f);
  list_.AddCircleFilled({x, cy + 2 * scale_}, knobR, ToU32({0, 0, 0, 0.3f}), 32);
  Color knob = state == ControlState::Pressed ? Color{0.85f, 0.85f, 0.85f} : Color::White();
  list_.AddCircleFilled({x, cy}, knobR, ToU32(knob), 32);
  list_.AddCircle({x, cy}, knobR, ToU32(Scaled(fill, 0.8f)), 32, std::max(1.0f, 2 * scale_));
}

void UiPainter::Toggle(const PixelBox& box, bool on, Color accent, ControlState state) {
  // The width follows the height, not the box: at scale 1 a box 50 high gives a pill of 34 by
  // 61.2, placed at its left edge.
  float h = std::min(box.height, 34 * scale_), w = h * 1.8f;
  PixelBox pill{box.left, box.top + (box.height - h) * 0.5f, w, h};
  Color track = on ? accent : Color{0.55f, 0.57f, 0.6f};
  if (state == ControlState::Disabled) track = StateColor(track, state);
  list_.AddRectFilled(Min(pill), Max(pill), ToU32(track), h * 0.5f);
  float r = h * 0.5f - 3 * scale_;
  ImVec2 knob{on ? pill.right() - h * 0.5f : pill.left + h * 0.5f, pill.top + h * 0.5f};
  list_.AddCircleFilled({knob.x, knob.y + 1.5f * scale_}, r, ToU32({0, 0, 0, 0.25f}), 32);
  list_.AddCircleFilled(knob, r, ToU32(Color::White()), 32);
}

void UiPainter::Stick(Vec2 centre, float radius, Vec2 knob) {
  ImVec2 c{centre.x, centre.y};
  list_.AddCircleFilled(c, radius, ToU32({0.05f, 0.07f, 0.1f, 0.35f}), 48);
  list_.AddCircle(c, radius, ToU32({1, 1, 1, 0.6f}), 48, std::max(1.5f, 3 * scale_));
  float kr = radius * 0.42f;
  // Travel stops where the knob's rim meets the base's: a radius of 100 gives a knob of 42 and a
  // travel of 58 along an axis. The minus turns y up into ImGui's y down.
  ImVec2 k{c.x + knob.x * (radius - kr), c.y - knob.y * (radius - kr)};
  list_.AddCircleFilled({k.x, k.y + 2 * scale_}, kr, ToU32({0, 0, 0, 0.3f}), 32);
  list_.AddCircleFilled(k, kr, ToU32({0.95f, 0.95f, 0.97f, 0.9f}), 32);
}

PixelBox TextInk(const ImGuiLayer& fonts, const PixelBox& box, std::string_view text, const TextStyle& style) {
  if (text.empty() || style.pixels <= 0) return {box.left, box.top, 0, 0};
  const ImFont& font = *fonts.FontFor(style.pixels, style.bold);
  float widest = 0, left = box.right();
  int lines = 0;
  ForEachLine(font, style.pixels, text, style.wrap ? box.width : 0, [&](const char* b, const char* e) {
    float w = font.CalcTextSizeA(style.pixels, FLT_MAX, 0, b, e).x;
    widest = std::max(widest, w);
    // The leftmost start belongs to the widest line: lines of 60 and 40 centred in a box of 100
    // start at 20 and 30, so the ink starts at 20.
    left = std::min(left, box.left + (box.width - w) * style.alignX);
    ++lines;
  });
  // The factor has to equal kLineSpacing, or the ink would no longer match what Text draws.
  float lineH = style.pixels * 1.15f, height = lineH * static_cast<float>(lines);
  return {left, box.top + (box.height - height) * style.alignY, widest, height};
}

void UiPainter::Text(const PixelBox& box, std::string_view text, const TextStyle& style) {
  if (text.empty() || style.pixels <= 0) return;
  ImFont& font = *fonts_.FontFor(style.pixels, style.bold);
  float wrap = style.wrap ? box.width : 0;
  int lines = 0;
  // A first pass only counts the lines, because vertical alignment needs the whole height before
  // the first line can be placed.
  ForEachLine(font, style.pixels, text, wrap, [&](const char*, const char*) { ++lines; });
  float lineH = style.pixels * kLineSpacing;
  float y = box.top + (box.height - lineH * static_cast<float>(lines)) * style.alignY;
  // Light text gets a soft dark edge so it stays readable over the 3D scene.
  bool shadow = Luminance(style.color) > 0.6f && style.color.a > 0.5f;
  ImU32 color = ToU32(style.color), shadowColor = ToU32({0, 0, 0, 0.55f * style.color.a});
  float offset = std::max(1.0f, style.pixels * 0.06f);
  ForEachLine(font, style.pixels, text, wrap, [&](const char* b, const char* e) {
    float w = font.CalcTextSizeA(style.pixels, FLT_MAX, 0, b, e).x;
    // The extra spacing is split above and below the letters: at 20 pixels a line is 23 high and
    // its letters start 1.5 down.
    ImVec2 at{box.left + (box.width - w) * style.alignX, y + (lineH - style.pixels) * 0.5f};
    if (shadow) list_.AddText(&font, style.pixels, {at.x + offset * 0.5f, at.y + offset}, shadowColor, b, e);
    list_.AddText(&font, style.pixels, at, color, b, e);
    y += lineH;
  });
}

}  // namespace mm
