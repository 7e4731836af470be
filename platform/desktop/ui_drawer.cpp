/*
 * Walks the graphics of the canvases once a frame, picks a look for each from its type and the
 * components beside it, and hands it to UiPainter in pixels. Draw first stores the screen size and
 * the objects under the held pointers, because DrawGraphic, DrawLabels and IsPressed read them. UI
 * rects count y from the bottom and ImGui from the top, so boxes are flipped on the way. A drawer
 * also installs the measure behind a text's ink for as long as it lives.
 */
#include "platform/desktop/ui_drawer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/desktop/imgui_layer.h"
#include "platform/desktop/ui_painter.h"
#include "platform/engine/object.h"
#include "platform/input/joystick.h"
#include "platform/input/ui_focus.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label_pass.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/screen.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace mm {
namespace {

// The vertical fraction is turned round because alignY counts from the top: a fraction of 0
// becomes 1, the bottom of the box.
TextStyle StyleOf(float pixels, Color color, TextAnchor anchor, bool bold) {
  return {pixels, color, HorizontalFraction(anchor), 1 - VerticalFraction(anchor), bold, true};
}

}  // namespace

TextStyle StyleOfText(const Text& text, float canvasScale) {
  // Bold goes by fontSize as set, not by the size drawn, so a text of 28 that is enlarged past 30
  // stays regular.
  return StyleOf(text.DrawnFontSize() * canvasScale, text.color, text.alignment, text.fontSize >= kTitleSize);
}

namespace {

// A text as drawn in `box`: at the player's text size as far as the box has room.
TextStyle DrawnStyle(const ImGuiLayer& fonts, const Text& text, const PixelBox& box, float canvasScale) {
  return FittedStyle(fonts, text.text, StyleOfText(text, canvasScale), box.width, box.height,
                     text.LeastFontSize() * canvasScale);
}

ControlState StateOf(const Selectable& s, bool pressed) {
  // Disabled wins over pressed: a finger resting on a control that is switched off does not darken
  // it.
  if (!s.IsInteractable()) return ControlState::Disabled;
  return pressed ? ControlState::Pressed : ControlState::Normal;
}

// The stick whose knob `o` is, if any.
const Joystick* StickOfHandle(const Object& o) {
  const Transform* parent = o.transform().parent();
  if (!parent) return nullptr;
  const Joystick* stick = parent->object().GetComponent<Joystick>();
  // The parent's handle must be this very object, so other children of a stick are still drawn as
  // usual.
  return stick && stick->handle.Get() == &o ? stick : nullptr;
}

// A caption of a control that is switched off fades with it.
bool InDisabledControl(const Object& o) {
  const Transform* parent = o.transform().parent();
  const Selectable* control = parent ? parent->object().GetComponent<Selectable>() : nullptr;
  return control && !control->interactable;
}

// Turns the vertices added since `first` by `degrees` counter-clockwise (on screen) about `pivot`.
void Turn(ImDrawList& list, int first, float degrees, ImVec2 pivot) {
  // Screen y grows downwards, so the angle is negated to look counter-clockwise: at 90 degrees a
  // point 10 pixels right of the pivot lands 10 pixels above it.
  float a = -degrees * std::numbers::pi_v<float> / 180, c = std::cos(a), s = std::sin(a);
  for (int i = first; i < list.VtxBuffer.Size; ++i) {
    ImVec2& p = list.VtxBuffer[i].pos;
    float x = p.x - pivot.x, y = p.y - pivot.y;
    p = {pivot.x + x * c - y * s, pivot.y + x * s + y * c};
  }
}

}  // namespace

namespace {

// A picture filling the whole of a canvas kept inside the safe area is a backdrop: drawn to the screen's edges, so
// the strip of a notch looks like the rest (only drawn so: what it holds, and what the pointer finds, stay inside).
ScreenRect DrawnRect(const Graphic& g, const ScreenRect& rect, const Canvas& canvas) {
  if (!canvas.fitsSafeArea || Screen::safeInsets() == SafeInsets{} || !dynamic_cast<const Image*>(&g)) return rect;
  const ScreenRect safe = canvas.PixelRect();
  // Half a pixel of slack, so that rounding in the layout does not stop a backdrop from being
  // recognised.
  auto near = [](float a, float b) { return std::abs(a - b) < 0.5f; };
  if (!near(rect.x, safe.x) || !near(rect.y, safe.y) || !near(rect.width, safe.width) ||
      !near(rect.height, safe.height))
    return rect;
  return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

}  // namespace

UiDrawer::UiDrawer(const ImGuiLayer& layer) : layer_(layer) {
  // The measure holds `this`, which is why the drawer cannot be copied and clears it when
  // destroyed. It uses the same DrawnStyle as DrawGraphic, so the ink is measured at the size the
  // text is drawn.
  Text::SetInkMeasure([this](const Text& text, const ScreenRect& rect, float scale) {
    const float screenHeight = static_cast<float>(Screen::Height());
    const PixelBox box{rect.x, screenHeight - rect.y - rect.height, rect.width, rect.height};
    const PixelBox ink = TextInk(layer_, box, text.text, DrawnStyle(layer_, text, box, scale));
    return ScreenRect::FromTopLeft(ink.left, ink.top, ink.width, ink.height, screenHeight);
  });
}

UiDrawer::~UiDrawer() { Text::SetInkMeasure(nullptr); }

void UiDrawer::Draw(ImDrawList& list, std::span<const Vec2> heldPointers) {
  screenWidth_ = static_cast<float>(Screen::Width());
  screenHeight_ = static_cast<float>(Screen::Height());
  // Emptied each frame, so a released pointer leaves nothing pressed. Slots without a pointer stay
  // null, which never equals a control's address; pointers past the tenth are ignored.
  pressed_.fill(nullptr);
  for (size_t i = 0; i < std::min(heldPointers.size(), kMaxPointers); ++i)
    pressed_[i] = PointerEvents::HitTest(heldPointers[i]).target;
  const Object* focused = UiFocus::Shown();
  Canvas::ForEachGraphic([&](Graphic& g, const ScreenRect& rect, const Canvas& canvas) {
    // Remembers where this graphic's vertices start, so that Turn moves them and the focus ring
    // but nothing drawn before.
    int first = list.VtxBuffer.Size;
    const ScreenRect drawn = DrawnRect(g, rect, canvas);
    DrawGraphic(list, g, drawn, canvas);
    if (&g.object() == focused)
      UiPainter(list, layer_, canvas.Scale())
          .FocusRing({drawn.x, screenHeight_ - drawn.y - drawn.height, drawn.width, drawn.height});
    float turn = RectTransform::TurnOf(g.object());
    if (turn != 0) {
      // The pivot comes from the laid-out rect, not from `drawn`, so widening a backdrop to the
      // screen's edges does not shift the point it turns about.
      Vec2 pivot = RectTransform::PivotPoint(g.object(), rect);
      Turn(list, first, turn, {pivot.x, screenHeight_ - pivot.y});
    }
  });
  DrawLabels(list);
}

bool UiDrawer::IsPressed(const Component& control) const {
  return std::find(pressed_.begin(), pressed_.end(), &control.object()) != pressed_.end();
}

// The order of the checks decides the look. Text and RawImage go by the graphic's own type, then a
// slider, toggle or stick on the same object takes over the drawing; what is left becomes a
// picture, a button or a panel.
void UiDrawer::DrawGraphic(ImDrawList& list, Graphic& g, const ScreenRect& rect, const Canvas& canvas) {
  UiPainter paint(list, layer_, canvas.Scale());
  PixelBox box{rect.x, screenHeight_ - rect.y - rect.height, rect.width, rect.height};
  const Object& o = g.object();
  if (auto* text = dynamic_cast<Text*>(&g)) {
    TextStyle style = DrawnStyle(layer_, *text, box, canvas.Scale());
    if (InDisabledControl(o)) style.color.a *= 0.45f;
    paint.Text(box, text->text, style);
    return;
  }
  if (auto* raw = dynamic_cast<RawImage*>(&g)) {
    // Without a texture nothing is drawn, unlike an Image, which falls back to a button or a
    // panel.
    if (unsigned tex = raw->texture.empty() ? 0 : textures_.Get(raw->texture)) paint.Picture(box, tex, raw->color, false);
    return;
  }
  if (const auto* slider = o.GetComponent<Slider>()) {
    paint.Slider(box, slider->Position(), g.color, StateOf(*slider, IsPressed(*slider)));
    return;
  }
  if (const auto* toggle = o.GetComponent<Toggle>()) {
    paint.Toggle(box, toggle->isOn, g.color, StateOf(*toggle, IsPressed(*toggle)));
    return;
  }
  if (const auto* stick = o.GetComponent<Joystick>()) {
    const Object* knob = stick->handle.Get();
    auto knobRect = knob ? RectTransform::PixelRectOf(*knob) : std::nullopt;
    // The knob's distance as a share of its range in pixels: a range of 50 at scale 2 is 100
    // pixels, so a knob 50 pixels to the right gives 0.5. The floor of 1 keeps a zero range from
    // dividing by zero.
    Vec2 offset = knobRect ? (knobRect->center() - rect.center()) / std::max(stick->movementRange * canvas.Scale(), 1.0f)
                           : Vec2{};
    paint.Stick({box.left + box.width / 2, box.top + box.height / 2}, std::min(box.width, box.height) / 2, offset);
    return;
  }
  if (StickOfHandle(o)) return;  // drawn with its stick
  auto* image = dynamic_cast<Image*>(&g);
  unsigned tex = image && !image->sprite.empty() ? textures_.Get(image->sprite) : 0;
  // Two percent of slack: on a screen 1000 pixels wide, 980 is wide enough. Such a picture or
  // panel keeps square corners, which would otherwise show the scene behind them.
  bool fillsScreen = rect.width >= screenWidth_ * 0.98f && rect.height >= screenHeight_ * 0.98f;
  const auto* button = o.GetComponent<Button>();
  ControlState state = button ? StateOf(*button, IsPressed(*button)) : ControlState::Normal;
  if (tex)
    paint.Picture(box, tex, StateColor(g.color, state), !fillsScreen);
  else if (button)
    paint.Button(box, g.color, state);
  else
    paint.Panel(box, g.color, !fillsScreen);
}

void UiDrawer::DrawLabels(ImDrawList& list) {
  // Labels come without a canvas, so the scale is 1 and their font size is taken as pixels.
  UiPainter paint(list, layer_, 1);
  for (const Label& label : LabelPass::Labels()) {
    const ScreenRect& r = label.rect;
    PixelBox box{r.x, screenHeight_ - r.y - r.height, r.width, r.height};
    paint.Text(box, label.text, StyleOf(static_cast<float>(label.style.fontSize), label.style.color, label.style.alignment, false));
  }
}

}  // namespace mm
