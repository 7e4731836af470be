/*
 * Lets the player drag, pinch, resize and fade the touch controls on a preview. Edits go to
 * layout_, a working copy loaded by Open; only Done writes it to the preferences, so Cancel has
 * nothing to undo. Press, Drag and Release follow up to three pointers by id: one dragging, one
 * pinching and one on the size handle, each kNone when idle. Submit and Nudge do the same moves
 * without a pointer, through held_. Nearly every change ends in Show, which redraws the preview,
 * frame, panel and sliders from that state.
 */
#include "game/settings/touch_layout_editor.h"

#include <cmath>
#include <optional>

#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"
#include "platform/input/ui_focus.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/slider.h"
#include "platform/ui/strings.h"
#include "platform/ui/text.h"

namespace mm {
namespace {

const TextKey kChooseOne{"touch_editor.choose"};
// The controls' names, in TouchLayout::Controls() order.
const TextKey kNames[] = {TextKey{"touch_editor.move_stick"}, TextKey{"touch_editor.look_stick"},
                          TextKey{"touch_editor.fire"},       TextKey{"touch_editor.zoom"},
                          TextKey{"touch_editor.jump"},       TextKey{"touch_editor.run"},
                          TextKey{"touch_editor.gun_change"}, TextKey{"touch_editor.zoom_slider"}};

constexpr float kFrame = 8;        // canvas units the chosen control's frame stands out
constexpr float kNudge = 16;       // canvas units a direction moves a held control
constexpr float kHandleSize = 44;  // the corner handle, canvas units

std::string Percent(float share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + " %"; }

// With anchors and pivot at the lower left, the position is simply the distance from the parent's
// lower left corner. An absent object or one without a rect is skipped.
void Put(Object* o, Vec2 lowerLeft, Vec2 size) {
  RectTransform* r = o ? o->GetComponent<RectTransform>() : nullptr;
  if (!r) return;
  r->anchorMin = r->anchorMax = {0, 0};
  r->pivot = {0, 0};
  r->anchoredPosition = lowerLeft;
  r->sizeDelta = size;
}

// Looks at direct children only.
Object* Child(Object* root, std::string_view name) {
  if (!root) return nullptr;
  for (Transform* child : root->transform().children())
    if (child->object().name() == name) return &child->object();
  return nullptr;
}

}  // namespace

void TouchLayoutEditor::OnCreate() {
  if (Slider* s = sizeSlider.Get()) {
    s->SetMinValue(TouchLayout::kMinScale);
    s->SetMaxValue(TouchLayout::kMaxScale);
    s->AddListener([this](float v) { SizeChanged(v); });
  }
  if (Slider* s = opacitySlider.Get()) {
    s->SetMinValue(TouchLayout::kMinOpacity);
    s->SetMaxValue(TouchLayout::kMaxOpacity);
    s->AddListener([this](float v) { OpacityChanged(v); });
  }
}

Vec2 TouchLayoutEditor::Units() const {
  return TouchPlacer::UnitsOf(object()).value_or(Vec2{Screen::kDefaultWidth, Screen::kDefaultHeight});
}

Vec2 TouchLayoutEditor::PixelsPerShare() const {
  // A control's centre is a share of the canvas, so a drag in pixels is divided by this: 160
  // pixels on a canvas 1600 wide move it by 0.1. Without a canvas the 1 by 1 keeps the division
  // valid.
  const Canvas* canvas = Canvas::RootOf(object());
  return canvas ? canvas->PixelRect().size() : Vec2{1, 1};
}

Vec2 TouchLayoutEditor::CentrePixels(size_t control) const {
  const Canvas* canvas = Canvas::RootOf(object());
  const ScreenRect safe = canvas ? canvas->PixelRect() : ScreenRect{};
  const Vec2 c = layout_.placed[control].centre;
  // For a canvas starting at pixel 100 and 1000 wide, a centre of 0.25 lies at pixel 350.
  return {safe.x + c.x * safe.width, safe.y + c.y * safe.height};
}

bool TouchLayoutEditor::IsOpen() const { return object().activeSelf(); }

void TouchLayoutEditor::Open() {
  hidden_.clear();
  for (const Handle<Object>& h : hideWhileOpen)
    if (Object* o = h.Get()) {
      // The earlier state is kept so that Close does not switch on something that was already off.
      hidden_.push_back({h, o->activeSelf()});
      o->SetActive(false);
    }
  object().SetActive(true);
  const Vec2 units = Units();
  layout_ = TouchLayout::Load(units);
  // Remembers whether the player has a layout of their own, which decides in Done between storing
  // and forgetting.
  custom_ = Prefs::HasKey(TouchLayout::kKey);
  for (size_t part = 0; part < TouchLayout::FixedParts().size(); ++part) {
    const ScreenRect r = TouchLayout::FixedRect(part, units);
    Put(Child(preview.Get(), TouchLayout::FixedParts()[part].name), r.min(), r.size());
  }
  // Pointers from an earlier opening must not go on dragging. Choose comes last because it draws
  // everything set up above.
  dragId_ = pinchId_ = sizeId_ = kNone;
  held_ = false;
  Choose(-1);
}

void TouchLayoutEditor::Close() {
  object().SetActive(false);
  for (const auto& [h, wasActive] : hidden_)
    if (Object* o = h.Get()) o->SetActive(wasActive);
  hidden_.clear();
}

void TouchLayoutEditor::Done() {
  // Forgetting rather than storing a copy leaves no layout of the player's own behind, so the
  // shipped one stays in force after a Reset or when nothing was customised.
  if (custom_)
    layout_.Store(Units());
  else
    TouchLayout::Forget();
  Close();
}

void TouchLayoutEditor::Cancel() { Close(); }

void TouchLayoutEditor::Reset() {
  // Only the working copy changes; a stored layout survives until Done.
  layout_ = TouchLayout::Shipped(Units());
  custom_ = false;
  Show();
}

void TouchLayoutEditor::Choose(int control) {
  chosen_ = control;
  if (control < 0) held_ = false;
  Show();
}

void TouchLayoutEditor::Show() {
  if (Object* p = preview.Get()) placer_.Place(layout_, *p);
  const Vec2 units = Units();
  const bool any = chosen_ >= 0;
  if (Object* o = selection.Get()) o->SetActive(any);
  if (Object* o = sizeHandle.Get()) o->SetActive(any);
  if (any) {
    const ScreenRect r = layout_.Cover(static_cast<size_t>(chosen_), units);
    // The frame stands out on each side: a control at 100, 50 and 120 square gets one at 92, 42
    // and 136 square.
    Put(selection.Get(), r.min() - Vec2{kFrame, kFrame}, r.size() + Vec2{kFrame * 2, kFrame * 2});
    // The handle sits on the upper right corner, held in by half its size so all of it can be
    // reached: on a canvas 1280 wide, a corner at 1275 puts its centre at 1258.
    const Vec2 corner{Clamp(r.x + r.width, kHandleSize / 2, units.x - kHandleSize / 2),
                      Clamp(r.y + r.height, kHandleSize / 2, units.y - kHandleSize / 2)};
    Put(sizeHandle.Get(), corner - Vec2{kHandleSize / 2, kHandleSize / 2}, {kHandleSize, kHandleSize});
  }
  // Hidden while a finger drags or resizes, to leave the view free. This must precede PlaceTools,
  // which skips an inactive panel.
  if (Object* o = tools.Get()) o->SetActive(dragId_ == kNone && sizeId_ == kNone);
  PlaceTools(units);
  // Setting a slider may call its listener; the flag stops that from counting as an edit and from
  // running Show inside itself.
  showing_ = true;
  if (Slider* s = sizeSlider.Get()) {
    s->interactable = any;
    s->SetValue(any ? layout_.placed[static_cast<size_t>(chosen_)].scale : 1.0f);
  }
  if (Slider* s = opacitySlider.Get()) s->SetValue(layout_.opacity);
  showing_ = false;
  if (Text* t = sizeValue.Get())
    t->text = any ? Percent(layout_.placed[static_cast<size_t>(chosen_)].scale) : std::string();
  if (Text* t = opacityValue.Get()) t->text = Percent(layout_.opacity);
  if (Text* t = chosen.Get()) t->text = (any ? kNames[chosen_] : kChooseOne).Get();
}

// The panel goes to the place nearest the middle where it covers no control, and if it can, none of the
// fixed parts' labelled outlines either.
void TouchLayoutEditor::PlaceTools(Vec2 units) {
  Object* o = tools.Get();
  RectTransform* panel = o && o->activeSelf() ? o->GetComponent<RectTransform>() : nullptr;
  if (!panel) return;
  constexpr float kStep = 10;
  // room is how far the panel can move from the middle each way: 1280 by 720 units and a panel of
  // 400 by 200 give 440 and 260.
  const Vec2 size = panel->sizeDelta, room = (units - size) / 2;
  auto overlaps = [](const ScreenRect& a, const ScreenRect& b) {
    // Strict comparisons, so rects that only share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  auto clear = [&](Vec2 offset, bool ofFixedParts) {
    // The offset is taken from the middle of the canvas, so the panel has to be anchored and
    // pivoted at its centre.
    const Vec2 low = units / 2 + offset - size / 2;
    const ScreenRect r{low.x, low.y, size.x, size.y};
    for (size_t i = 0; i < TouchLayout::kCount; ++i)
      if (overlaps(r, layout_.Cover(i, units))) return false;
    // The crosshair's mark may lie under it: it shows while a control is dragged, when the panel is away.
    for (size_t p = 0; ofFixedParts && p < TouchLayout::FixedParts().size(); ++p)
      if (TouchLayout::FixedParts()[p].name != "Crosshair" && overlaps(r, TouchLayout::FixedRect(p, units)))
        return false;
    return true;
  };
  // The first pass avoids the fixed parts too; the second, run only if that finds no place, avoids
  // just the controls.
  for (bool ofFixedParts : {true, false}) {
    std::optional<Vec2> best;
    // Steps are whole multiples of 10 from the middle, so the middle itself is tried. The distance
    // is compared before the costlier overlap test, and of equally near places the first found
    // stays. A panel larger than the canvas starts beyond room, so nothing is tried.
    for (float x = -std::floor(room.x / kStep) * kStep; x <= room.x; x += kStep)
      for (float y = -std::floor(room.y / kStep) * kStep; y <= room.y; y += kStep)
        if ((!best || Vec2{x, y}.Length() < best->Length()) && clear({x, y}, ofFixedParts)) best = Vec2{x, y};
    if (best) {
      panel->anchoredPosition = *best;
      return;
    }
  }
  // No free place at all: the middle, even though it covers something.
  panel->anchoredPosition = {0, 0};
}

void TouchLayoutEditor::SizeChanged(float scale) {
  if (showing_ || chosen_ < 0) return;
  layout_.ResizeToward(static_cast<size_t>(chosen_), scale, Units());
  Edited();
  Show();
}

void TouchLayoutEditor::OpacityChanged(float opacity) {
  if (showing_) return;
  layout_.opacity = Clamp(opacity, TouchLayout::kMinOpacity, TouchLayout::kMaxOpacity);
  Edited();
  Show();
}

void TouchLayoutEditor::Press(std::string_view role, std::string_view name, const PointerEvent& e) {
  const auto control = TouchLayout::IndexOf(name);
  if (role == "size") {
    // The handle needs a chosen control, and a second finger on it is ignored.
    if (chosen_ < 0 || sizeId_ != kNone) return;
    sizeId_ = e.pointerId;
    startScale_ = layout_.placed[static_cast<size_t>(chosen_)].scale;
    // The distance from the centre at the press is what later distances are compared with. At
    // least one pixel, since Drag divides by it.
    startSpan_ = std::max(1.0f, (e.position - CentrePixels(static_cast<size_t>(chosen_))).Length());
  } else if (dragId_ != kNone && pinchId_ == kNone && (role == "backdrop" || control)) {
    // A second finger: the two pinch the control the first one holds.
    pinchId_ = e.pointerId;
    pinchPos_ = e.position;
    startScale_ = layout_.placed[static_cast<size_t>(chosen_)].scale;
    // The gap between the fingers at the start, again never below one pixel.
    startSpan_ = std::max(1.0f, (pinchPos_ - dragPos_).Length());
  } else if (dragId_ == kNone && role == "control" && control) {
    dragId_ = e.pointerId;
    // The press point and the centre at that moment stay fixed, so Drag works from the whole
    // movement and no error builds up from step to step.
    dragPress_ = dragPos_ = e.position;
    dragFrom_ = layout_.placed[*control].centre;
    // Touching another control lets go of one held through Submit; touching the same one keeps it
    // held.
    if (chosen_ != static_cast<int>(*control)) held_ = false;
    chosen_ = static_cast<int>(*control);
  } else if (dragId_ == kNone && role == "backdrop") {
    chosen_ = -1;
    held_ = false;
  }
  Show();
}

void TouchLayoutEditor::Drag(const PointerEvent& e) {
  if (chosen_ < 0) return;
  const auto i = static_cast<size_t>(chosen_);
  const Vec2 units = Units();
  if (e.pointerId == sizeId_) {
    // The scale follows the ratio of distances: pressed 100 pixels from the centre at scale 1, the
    // finger at 150 asks for 1.5.
    layout_.ResizeToward(i, startScale_ * (e.position - CentrePixels(i)).Length() / startSpan_, units);
  } else if (e.pointerId == dragId_ || e.pointerId == pinchId_) {
    (e.pointerId == dragId_ ? dragPos_ : pinchPos_) = e.position;
    if (pinchId_ != kNone) {
      layout_.ResizeToward(i, startScale_ * (pinchPos_ - dragPos_).Length() / startSpan_, units);
    } else {
      const Vec2 moved = e.position - dragPress_, share = PixelsPerShare();
      layout_.MoveToward(i, dragFrom_ + Vec2{moved.x / share.x, moved.y / share.y}, units);
    }
  } else {
    // A pointer that holds nothing must not count as an edit.
    return;
  }
  Edited();
  Show();
}

void TouchLayoutEditor::Release(const PointerEvent& e) {
  if (e.pointerId == sizeId_) {
    sizeId_ = kNone;
  } else if (e.pointerId == pinchId_) {
    // The finger left holding drags on from where it is.
    pinchId_ = kNone;
    // Without a new starting point the control would jump by all the first finger moved during the
    // pinch.
    dragPress_ = dragPos_;
    if (chosen_ >= 0) dragFrom_ = layout_.placed[static_cast<size_t>(chosen_)].centre;
  } else if (e.pointerId == dragId_) {
    // Lifting the first finger ends the pinch too; the second then holds nothing, and Drag ignores
    // it.
    dragId_ = pinchId_ = kNone;
  }
  // With no finger left on a control, the panel comes back, placed clear of where the controls now
  // are.
  Show();
}

void TouchLayoutEditor::Submit(std::string_view name) {
  const auto control = TouchLayout::IndexOf(name);
  if (!control) return;
  const bool same = chosen_ == static_cast<int>(*control);
  chosen_ = static_cast<int>(*control);
  // Submitting picks a control up, and submitting the same one again puts it down; submitting
  // another moves the hold to it.
  held_ = !(same && held_);
  Show();
}

bool TouchLayoutEditor::Nudge(std::string_view name, Vec2 direction) {
  const auto control = TouchLayout::IndexOf(name);
  // False means the direction was not used, as the named control is not the held one.
  if (!held_ || !control || chosen_ != static_cast<int>(*control)) return false;
  const Vec2 units = Units();
  // The nudge is in canvas units and the centre in shares: 16 units are 0.0125 of a width of 1280.
  // Dividing each axis by its own length makes the step equally long both ways.
  const Vec2 to =
      layout_.placed[*control].centre + Vec2{direction.x * kNudge / units.x, direction.y * kNudge / units.y};
  layout_.MoveToward(*control, to, units);
  Edited();
  Show();
  return true;
}

MM_REGISTER(TouchLayoutEditor) {
  type.Field("preview", &TouchLayoutEditor::preview);
  type.Field("selection", &TouchLayoutEditor::selection);
  type.Field("sizeHandle", &TouchLayoutEditor::sizeHandle);
  type.Field("tools", &TouchLayoutEditor::tools);
  type.Field("sizeSlider", &TouchLayoutEditor::sizeSlider);
  type.Field("opacitySlider", &TouchLayoutEditor::opacitySlider);
  type.Field("sizeValue", &TouchLayoutEditor::sizeValue);
  type.Field("opacityValue", &TouchLayoutEditor::opacityValue);
  type.Field("chosen", &TouchLayoutEditor::chosen);
  type.Field("hideWhileOpen", &TouchLayoutEditor::hideWhileOpen);
  type.Op("Open", &TouchLayoutEditor::Open);
  type.Op("Done", &TouchLayoutEditor::Done);
  type.Op("Cancel", &TouchLayoutEditor::Cancel);
  type.Op("Reset", &TouchLayoutEditor::Reset);
}

}  // namespace mm
