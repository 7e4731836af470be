/*
 * Reads, fits, edits and writes the touch layout, and puts it onto a tree of UI objects. Load
 * turns the stored text into centres through Parse, lets FitTo clear the overlaps and falls back
 * to Shipped when either fails; Write goes the other way. Centres in memory are shares of the
 * canvas, so the methods that measure take its size and multiply by it. Fits, built on Cover and
 * FixedRect, is the test behind MoveToward and ResizeToward, which try places by writing them into
 * the layout itself. Store and Forget raise one shared generation number.
 */
#include "game/player/touch_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/engine/object.h"
#include "platform/input/joystick.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace mm {
namespace {

using nlohmann::json;

// The shipped places, as the HUD's own rectangles had them.
const std::array<TouchLayout::Control, TouchLayout::kCount> kControls = {{
    {"MoveStick", {0, 0}, {190, 170}, {230, 230}, {230, 230}, {0, 0}},
    {"LookStick", {1, 0}, {-190, 170}, {230, 230}, {230, 230}, {0, 0}},
    {"Fire", {1, 0}, {-190, 402}, {136, 136}, {136, 136}, {0, 0}},
    {"Zoom", {1, 0}, {-190, 545}, {100, 100}, {100, 100}, {0, 0}},
    {"Jump", {1, 0}, {-352, 392}, {92, 92}, {92, 92}, {0, 0}},
    {"Run", {0, 0}, {190, 390}, {96, 96}, {96, 96}, {0, 0}},
    {"GunChange", {0, 1}, {252, -110}, {64, 64}, {64, 64}, {0, 0}},
    // Its minus, plus and caption stand 34 units above the bar.
    {"ZoomSlider", {1, 0}, {-392, 545}, {260, 40}, {260, 74}, {0, 17}},
}};

// These must match where the HUD really draws the parts: the fitting below sees only these
// rectangles, not the objects.
const std::array<TouchLayout::FixedPart, 6> kFixedParts = {{
    {"Health", {0, 1}, {0, 1}, {276, 48}, {24, -24}},
    {"Ammo", {0, 1}, {0, 1}, {190, 56}, {24, -82}},
    {"TopBar", {0.5f, 1}, {0.5f, 1}, {440, 78}, {0, -14}},
    {"PauseButton", {1, 1}, {1, 1}, {84, 84}, {-24, -14}},
    {"Captions", {0.5f, 0}, {0.5f, 0}, {640, 54}, {0, 150}},
    {"Crosshair", {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 120}, {0, 0}},
}};

// Without this slack, a control pushed exactly against an edge or a neighbour could fail its own
// test by a rounding error.
constexpr float kEdge = 0.01f;  // canvas units of rounding that count as touching, not overlapping

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width - kEdge && b.x < a.x + a.width - kEdge && a.y < b.y + b.height - kEdge &&
         b.y < a.y + a.height - kEdge;
}

bool Inside(const ScreenRect& r, Vec2 units) {
  return r.x >= -kEdge && r.y >= -kEdge && r.x + r.width <= units.x + kEdge && r.y + r.height <= units.y + kEdge;
}

Vec2 Times(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 Over(Vec2 a, Vec2 b) { return {a.x / b.x, a.y / b.y}; }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

// One line for each new reason the player's layout is not used, not one a frame.
std::string said;
// Registered during static initialisation, so that after a reset of the process state the same
// reason is logged again.
[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { said.clear(); });

void SayOnce(const std::string& line) {
  if (line == said) return;
  said = line;
  Log::Warning(line);
}

// Shared by the whole process and only compared for being different; its size means nothing.
int generation = 0;

}  // namespace

const std::array<TouchLayout::Control, TouchLayout::kCount>& TouchLayout::Controls() { return kControls; }
const std::array<TouchLayout::FixedPart, 6>& TouchLayout::FixedParts() { return kFixedParts; }

std::optional<size_t> TouchLayout::IndexOf(std::string_view name) {
  for (size_t i = 0; i < kCount; ++i)
    if (kControls[i].name == name) return i;
  return std::nullopt;
}

// The division turns units into shares. On a 1280x720 canvas GunChange has its centre at (0 + 252,
// 720 - 110) = (252, 610), kept as about (0.197, 0.847). Nothing is tested for overlap here.
TouchLayout TouchLayout::Shipped(Vec2 units) {
  TouchLayout layout;
  for (size_t i = 0; i < kCount; ++i)
    layout.placed[i].centre = Over(Times(kControls[i].anchor, units) + kControls[i].position, units);
  return layout;
}

std::optional<TouchLayout> TouchLayout::Parse(std::string_view text, Vec2 units, std::string& why) {
  const json doc = json::parse(text, nullptr, false);
  // With exceptions turned off the parser gives a discarded value for broken text, which is no
  // object either, so both cases leave here.
  if (!doc.is_object()) return why = "not a JSON object", std::nullopt;
  if (doc.value("version", 0) != kVersion)
    return why = "made by another build (version " + doc.value("version", json()).dump() + ")", std::nullopt;
  auto number = [](const json& v, float low, float high) -> std::optional<float> {
    if (!v.is_number()) return std::nullopt;
    const float f = v.get<float>();
    return std::isfinite(f) && f >= low && f <= high ? std::optional<float>(f) : std::nullopt;
  };
  // A centre's distance from one of two opposite edges, named; a share of the screen from its low edge.
  auto along = [&](const json& c, const char* low, const char* high, float across) -> std::optional<float> {
    // Exactly one of the two edges must be named; both or neither leaves the place undecided and
    // counts as bad.
    if (c.contains(low) == c.contains(high)) return std::nullopt;
    const auto d = number(c.value(c.contains(low) ? low : high, json()), 0, kFarthest);
    if (!d) return std::nullopt;
    // For "right": 190 on a canvas 1280 across, this gives 1 - 190 / 1280, about 0.852.
    return c.contains(low) ? *d / across : 1 - *d / across;
  };
  TouchLayout layout;
  const auto opacity = number(doc.value("opacity", json()), kMinOpacity, kMaxOpacity);
  if (!opacity) return why = "opacity missing or out of range", std::nullopt;
  layout.opacity = *opacity;
  const json controls = doc.value("controls", json::object());
  // Every control must be there and in range: one bad entry rejects the whole text rather than
  // mixing stored and shipped places.
  for (size_t i = 0; i < kCount; ++i) {
    const std::string name(kControls[i].name);
    const json c = controls.is_object() ? controls.value(name, json::object()) : json::object();
    const auto x = along(c, "left", "right", units.x), y = along(c, "bottom", "top", units.y);
    const auto scale = number(c.value("scale", json()), kMinScale, kMaxScale);
    if (!x || !y || !scale) return why = name + " missing or out of range", std::nullopt;
    layout.placed[i] = {{*x, *y}, *scale};
  }
  return layout;
}

// Distances are rounded to hundredths of a unit and scales to thousandths, so a layout read back
// may differ slightly from the one written.
std::string TouchLayout::Write(Vec2 units) const {
  auto round = [](float v) { return std::round(v * 100) / 100; };
  json controls = json::object();
  for (size_t i = 0; i < kCount; ++i) {
    // From the nearer edges, so a control by a corner keeps to it on a wider or narrower screen.
    const Vec2 c = Times(placed[i].centre, units);
    json& out = controls[std::string(kControls[i].name)];
    // A centre at x = 1090 of 1280 lies past the middle and is written as "right": 190; one
    // exactly in the middle goes to "left". Parse relies on just one edge of each pair being
    // written.
    out[c.x <= units.x / 2 ? "left" : "right"] = round(c.x <= units.x / 2 ? c.x : units.x - c.x);
    out[c.y <= units.y / 2 ? "bottom" : "top"] = round(c.y <= units.y / 2 ? c.y : units.y - c.y);
    out["scale"] = std::round(placed[i].scale * 1000) / 1000;
  }
  return json{{"version", kVersion}, {"opacity", std::round(opacity * 1000) / 1000}, {"controls", controls}}.dump();
}

TouchLayout TouchLayout::Load(Vec2 units) {
  const std::string text = Prefs::GetString(kKey);
  if (text.empty()) return Shipped(units);
  std::string why;
  std::optional<TouchLayout> layout = Parse(text, units, why);
  if (!layout) {
    SayOnce("touch layout: the stored one is not used (" + why + "); the shipped one is");
    return Shipped(units);
  }
  // FitTo may move controls even when it succeeds. The result is used for this canvas but not
  // stored, so another screen starts again from the player's own places.
  if (!layout->FitTo(units)) {
    SayOnce("touch layout: the stored one does not fit a " + std::to_string(std::lround(units.x)) + "x" +
            std::to_string(std::lround(units.y)) + " screen; the shipped one is used");
    return Shipped(units);
  }
  return *layout;
}

void TouchLayout::Store(Vec2 units) const {
  Prefs::SetString(kKey, Write(units));
  ++generation;
}

void TouchLayout::Forget() {
  Prefs::DeleteKey(kKey);
  ++generation;
}

int TouchLayout::Generation() { return generation; }

// The scale applies to the offset as well as the size. ZoomSlider at scale 1 with its centre at y
// = 545 covers 74 units around 562, from 525 to 599; at scale 1.5 it covers 111 units around
// 570.5.
ScreenRect TouchLayout::Cover(size_t i, Vec2 units) const {
  const Control& c = kControls[i];
  const Vec2 size = c.coverSize * placed[i].scale;
  const Vec2 centre = Times(placed[i].centre, units) + c.coverOffset * placed[i].scale;
  return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// The pivot says which point of the part sits at anchor plus position. Health on a canvas 720 high
// has its pivot at the top, so its lower edge is at 720 - 24 - 48 = 648.
ScreenRect TouchLayout::FixedRect(size_t part, Vec2 units) {
  const FixedPart& p = kFixedParts[part];
  const Vec2 corner = Times(p.anchor, units) + p.position - Times(p.pivot, p.size);
  return {corner.x, corner.y, p.size.x, p.size.y};
}

// Tests control i only against the controls with an index below placedBefore. Fits passes kCount
// to test against all of them, FitTo passes i to leave out those not yet settled.
bool TouchLayout::FitsAmong(size_t i, Vec2 units, size_t placedBefore) const {
  const ScreenRect r = Cover(i, units);
  if (!Inside(r, units)) return false;
  for (size_t part = 0; part < kFixedParts.size(); ++part)
    if (Overlap(r, FixedRect(part, units))) return false;
  for (size_t j = 0; j < placedBefore; ++j)
    if (j != i && Overlap(r, Cover(j, units))) return false;
  return true;
}

bool TouchLayout::Fits(size_t i, Vec2 units) const { return FitsAmong(i, units, kCount); }

bool TouchLayout::AllFit(Vec2 units) const {
  for (size_t i = 0; i < kCount; ++i)
    if (!Fits(i, units)) return false;
  return true;
}

// Clamps the centre so that the covered rectangle, not just the control's own, stays on the
// canvas. ZoomSlider at scale 1 may have its centre from y = 37 - 17 = 20 up to 720 - 37 - 17 =
// 666.
void TouchLayout::KeepInside(size_t i, Vec2 units) {
  const Control& c = kControls[i];
  const Vec2 half = c.coverSize * (placed[i].scale / 2), offset = c.coverOffset * placed[i].scale;
  Vec2 centre = Times(placed[i].centre, units);
  // When the control is larger than the canvas the limits cross, and the midpoint between them
  // centres what it covers.
  auto keep = [](float v, float low, float high) { return low <= high ? Clamp(v, low, high) : (low + high) / 2; };
  centre.x = keep(centre.x, half.x - offset.x, units.x - half.x - offset.x);
  centre.y = keep(centre.y, half.y - offset.y, units.y - half.y - offset.y);
  placed[i].centre = Over(centre, units);
}

// The target is a share of the canvas, like the stored centres. Each try overwrites the control's
// place, so every way out has to leave the wanted one behind.
void TouchLayout::MoveToward(size_t i, Vec2 centre, Vec2 units) {
  const Vec2 from = placed[i].centre;
  auto fitsAt = [&](Vec2 c) {
    placed[i].centre = c;
    KeepInside(i, units);
    return Fits(i, units);
  };
  // The farthest point from `a` toward `b` that fits (`a` fitting), kept inside.
  auto farthest = [&](Vec2 a, Vec2 b) {
    // Only the end point is tested, not the way to it, so a control can jump over another one to a
    // free place.
    if (fitsAt(b)) return placed[i].centre;
    float low = 0, high = 1;
    // The low end always fits and the high end does not. Fourteen halvings narrow the gap to
    // 1/16384 of the distance.
    for (int step = 0; step < 14; ++step) {
      const float mid = (low + high) / 2;
      (fitsAt(Lerp(a, b, mid)) ? low : high) = mid;
    }
    // The last try may have been one that failed, so the best place is set again.
    fitsAt(Lerp(a, b, low));
    return placed[i].centre;
  };
  // The search needs a start that fits. Without one the control goes back untouched, as KeepInside
  // may have shifted it during the test.
  if (!fitsAt(from)) {
    placed[i].centre = from;
    return;
  }
  // First straight toward the target, then along x alone, then along y alone; the last two make a
  // blocked control slide along the obstacle.
  Vec2 at = farthest(from, centre);
  at = farthest(at, {centre.x, at.y});
  at = farthest(at, {at.x, centre.y});
  placed[i].centre = at;
}

void TouchLayout::ResizeToward(size_t i, float scale, Vec2 units) {
  const Placed from = placed[i];
  auto fitsAt = [&](float s) {
    // Each try starts from the original centre, so the shifts that KeepInside makes for one size
    // do not add up over the tries.
    placed[i] = {from.centre, s};
    KeepInside(i, units);
    return Fits(i, units);
  };
  scale = Clamp(scale, kMinScale, kMaxScale);
  if (fitsAt(scale)) return;
  // The wanted size was tried first, so a control that does not fit now can still be shrunk to a
  // size that does; only the search between needs a good start.
  if (!fitsAt(from.scale)) {
    placed[i] = from;
    return;
  }
  float good = from.scale, bad = scale;
  for (int step = 0; step < 14; ++step) {
    const float mid = (good + bad) / 2;
    (fitsAt(mid) ? good : bad) = mid;
  }
  fitsAt(good);
}

// Settles the controls in table order, each against those before it, so earlier ones take
// precedence and at the end no two overlap. Scales are not changed. On false, some controls may
// already have moved, and the caller should drop the layout.
bool TouchLayout::FitTo(Vec2 units) {
  constexpr float kGrid = 8;  // canvas units between the places tried
  for (size_t i = 0; i < kCount; ++i) {
    KeepInside(i, units);
    if (FitsAmong(i, units, i)) continue;
    const Vec2 wanted = Times(placed[i].centre, units);
    float nearest = std::numeric_limits<float>::infinity();
    Vec2 best;
    // On a 1280x720 canvas this walks 161 by 91 places. Those too near an edge fail the test by
    // themselves, as KeepInside is not applied here.
    for (float x = 0; x <= units.x; x += kGrid)
      for (float y = 0; y <= units.y; y += kGrid) {
        const float d = (Vec2{x, y} - wanted).Length();
        // Distance comes first because it is cheap: places no nearer than the best one so far skip
        // the overlap tests.
        if (d >= nearest) continue;
        placed[i].centre = Over({x, y}, units);
        if (FitsAmong(i, units, i)) nearest = d, best = placed[i].centre;
      }
    if (!std::isfinite(nearest)) return false;
    // From the grid's place as close again to the wanted one as it fits.
    float low = 0, high = 1;
    // The grid place fits and the wanted one does not, so halving between them wins back what the
    // coarse grid gave away.
    for (int step = 0; step < 14; ++step) {
      const float mid = (low + high) / 2;
      placed[i].centre = Lerp(best, Over(wanted, units), mid);
      (FitsAmong(i, units, i) ? low : high) = mid;
    }
    placed[i].centre = Lerp(best, Over(wanted, units), low);
  }
  return true;
}

std::optional<Vec2> TouchPlacer::UnitsOf(const Object& object) {
  const Canvas* canvas = Canvas::RootOf(object);
  if (!canvas) return std::nullopt;
  const float scale = canvas->Scale();
  const ScreenRect r = canvas->PixelRect();
  // A safe area of 1920x1080 pixels at scale 1.5 gives 1280x720 units.
  return Vec2{r.width / scale, r.height / scale};
}

namespace {

// Searches depth first, a parent before its children, and the first match wins, so a control's
// name should be unique under the root.
Object* Named(Object& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (Transform* child : root.transform().children())
    if (Object* found = Named(child->object(), name)) return found;
  return nullptr;
}

}  // namespace

// Must run before the first change to the controls, since sizes noted later would already be
// scaled. Inactive children are included, because the controls may be hidden at that time.
void TouchPlacer::Record(Object& root) {
  for (size_t i = 0; i < TouchLayout::kCount; ++i) {
    Object* control = Named(root, TouchLayout::Controls()[i].name);
    if (!control) continue;
    Shipped& s = shipped_[i];
    s.control = control->Self();
    for (RectTransform* r : control->GetComponentsInChildren<RectTransform>(true))
      if (&r->object() != control) s.rects.push_back({r->Self<RectTransform>(), r->sizeDelta, r->anchoredPosition});
    for (Text* t : control->GetComponentsInChildren<Text>(true)) s.fonts.push_back({t->Self<Text>(), t->fontSize});
    for (Graphic* g : control->GetComponentsInChildren<Graphic>(true))
      s.alphas.push_back({g->Self<Graphic>(), g->color.a});
    for (Joystick* j : control->GetComponentsInChildren<Joystick>(true))
      s.ranges.push_back({j->Self<Joystick>(), j->movementRange});
  }
  recorded_ = true;
}

// Works from the recorded values each time, so repeated calls do not build up scale or fade. Only
// the first call searches the root; controls not found then are left alone from then on.
void TouchPlacer::Place(const TouchLayout& layout, Object& root) {
  if (!recorded_) Record(root);
  for (size_t i = 0; i < TouchLayout::kCount; ++i) {
    const Shipped& s = shipped_[i];
    Object* control = s.control.Get();
    RectTransform* rect = control ? control->GetComponent<RectTransform>() : nullptr;
    if (!rect) continue;
    const float k = layout.placed[i].scale;
    // Both anchors on one point, a middle pivot and no offset put the control's middle at that
    // share of its parent.
    rect->anchorMin = rect->anchorMax = layout.placed[i].centre;
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = TouchLayout::Controls()[i].size * k;
    for (const auto& part : s.rects)
      if (RectTransform* r = part.rect.Get()) r->sizeDelta = part.size * k, r->anchoredPosition = part.position * k;
    // Font sizes are whole numbers: 14 at scale 0.6 is 8.4 and becomes 8, and never less than 1.
    for (const auto& [text, font] : s.fonts)
      if (Text* t = text.Get()) t->fontSize = std::max(1, static_cast<int>(std::lround(font * k)));
    for (const auto& [graphic, alpha] : s.alphas)
      if (Graphic* g = graphic.Get()) g->color.a = alpha * layout.opacity;
    // The stick's travel grows with its picture, so the knob reaches the same relative distance at
    // any size.
    for (const auto& [stick, range] : s.ranges)
      if (Joystick* j = stick.Get()) j->movementRange = range * k;
  }
}

}  // namespace mm
