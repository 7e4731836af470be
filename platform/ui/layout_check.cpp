/*
 * Lists what the canvases paint and finds the faults in that list. CollectDrawnBoxes walks the
 * graphics in drawing order and keeps a box for each that shows something; LayoutFaults then works
 * on the boxes alone, without the live objects. The checks rest on the order of the list: a later
 * box is painted over an earlier one, and a box's parent has a smaller index than the box itself.
 */
#include "platform/ui/layout_check.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/engine/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace mm {
namespace {

// Rounding of layouts and letters never counts as a fault.
constexpr float kTolerance = 1;

bool ShowsNothing(const Graphic& g) {
  // Below 2% opacity a graphic counts as invisible, whatever it holds.
  if (g.color.a < 0.02f) return true;
  if (const auto* text = dynamic_cast<const Text*>(&g)) return text->text.empty();
  if (const auto* raw = dynamic_cast<const RawImage*>(&g)) return raw->texture.empty();
  return false;
}

bool Covers(const ScreenRect& outer, const ScreenRect& inner, float slack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

bool Empty(const ScreenRect& r) { return r.width <= 0 || r.height <= 0; }

// Both sides of the shared part longer than the tolerance.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  // Boxes that lie apart give a negative width or height here and so fail the test below.
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > kTolerance && h > kTolerance;
}

// "by 12 px at the bottom": the largest amount `inner` passes an edge of `outer` by (y grows upwards).
std::string Beyond(const ScreenRect& outer, const ScreenRect& inner) {
  const std::pair<float, const char*> sides[] = {
      {outer.x - inner.x, "left"},
      {inner.x + inner.width - (outer.x + outer.width), "right"},
      {outer.y - inner.y, "bottom"},
      {inner.y + inner.height - (outer.y + outer.height), "top"},
  };
  // Callers come here only after Covers has failed, so the largest amount is positive. If inner
  // ends 11.2 px past the right edge and stays within the others, those give zero or less, and the
  // text says 12 px.
  const auto& worst = *std::max_element(std::begin(sides), std::end(sides),
                                        [](const auto& a, const auto& b) { return a.first < b.first; });
  return "by " + std::to_string(static_cast<int>(std::ceil(worst.first))) + " px at the " + worst.second;
}

// The nearest ancestor that is a panel (drawn, no text, no backdrop): what the box sits on.
const DrawnBox* PanelOf(const std::vector<DrawnBox>& boxes, const DrawnBox& box) {
  for (int p = box.parent; p >= 0; p = boxes[static_cast<size_t>(p)].parent) {
    const DrawnBox& candidate = boxes[static_cast<size_t>(p)];
    if (!candidate.text && !candidate.backdrop) return &candidate;
  }
  return nullptr;
}

// At most one fault a box: the panel is looked at only when the box is within its canvas. Plain
// images may stick out of a panel; only texts and controls are held to it.
void CheckPlace(const std::vector<DrawnBox>& boxes, const DrawnBox& box, std::vector<std::string>& faults) {
  if (box.backdrop || Empty(box.ink)) return;
  if (!Covers(box.canvasRect, box.ink, kTolerance))
    faults.push_back(box.path + " runs beyond the safe area " + Beyond(box.canvasRect, box.ink));
  else if (const DrawnBox* panel = box.text || box.control ? PanelOf(boxes, box) : nullptr;
           panel && !Covers(panel->rect, box.ink, kTolerance))
    faults.push_back(box.path + " sticks out of " + panel->path + " " + Beyond(panel->rect, box.ink));
}

void CheckCoveredText(const std::vector<DrawnBox>& boxes, size_t i, std::vector<std::string>& faults) {
  const DrawnBox& text = boxes[i];
  if (!text.text || Empty(text.ink)) return;
  // A backdrop ends the search, because a dialogue is meant to hide what lies below it.
  for (size_t k = i + 1; k < boxes.size() && !boxes[k].backdrop; ++k) {
    const DrawnBox& over = boxes[k];
    if (Empty(over.ink) || !Overlap(text.ink, over.ink)) continue;
    faults.push_back(over.path + " covers the letters of " + text.path);
    return;
  }
}

// Each pair of canvases is told once: the first of its boxes drawn over the other's.
void CheckCanvasesApart(const std::vector<DrawnBox>& boxes, std::vector<std::string>& faults) {
  std::set<std::pair<int, int>> told;
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t k = i + 1; k < boxes.size() && !boxes[k].backdrop && !boxes[i].backdrop; ++k) {
      const DrawnBox &under = boxes[i], &over = boxes[k];
      if (under.canvas == over.canvas || Empty(under.ink) || Empty(over.ink)) continue;
      // The pair is marked as told only once an overlap is found, since || skips the insert
      // otherwise.
      if (!Overlap(under.ink, over.ink) || !told.insert({under.canvas, over.canvas}).second) continue;
      faults.push_back(over.path + " lies over " + under.path);
    }
}

}  // namespace

std::vector<DrawnBox> CollectDrawnBoxes() {
  std::vector<DrawnBox> boxes;
  std::unordered_map<const Object*, int> boxOf;
  const Canvas* current = nullptr;
  int canvasIndex = -1;
  Canvas::ForEachGraphic([&](Graphic& g, const ScreenRect& rect, const Canvas& canvas) {
    // Numbered before invisible graphics are dropped, so a canvas with nothing but those still
    // uses up a number.
    if (&canvas != current) current = &canvas, ++canvasIndex;
    if (ShowsNothing(g)) return;
    DrawnBox box{g.object().Path(), canvasIndex, rect, rect, canvas.PixelRect()};
    if (const auto* text = dynamic_cast<const Text*>(&g)) {
      box.text = true;
      box.ink = text->Ink(rect, canvas.Scale());
    }
    // Half a pixel of slack absorbs rounding; a text is never a backdrop, however large its
    // rectangle.
    box.backdrop = !box.text && Covers(rect, box.canvasRect, 0.5f);
    box.control = g.object().GetComponent<Selectable>() != nullptr;
    // Parents are visited before their children, so an ancestor's box is already in the map;
    // ancestors without one are passed over.
    for (const Transform* t = g.object().transform().parent(); t && box.parent < 0; t = t->parent())
      if (auto found = boxOf.find(&t->object()); found != boxOf.end()) box.parent = found->second;
    // With two visible graphics on one object, emplace keeps the first as the parent for what lies
    // below.
    boxOf.emplace(&g.object(), static_cast<int>(boxes.size()));
    boxes.push_back(std::move(box));
  });
  return boxes;
}

std::vector<std::string> LayoutFaults(const std::vector<DrawnBox>& boxes) {
  std::vector<std::string> faults;
  for (size_t i = 0; i < boxes.size(); ++i) {
    CheckPlace(boxes, boxes[i], faults);
    CheckCoveredText(boxes, i, faults);
  }
  CheckCanvasesApart(boxes, faults);
  return faults;
}

}  // namespace mm
