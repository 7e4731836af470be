#pragma once
// Where the player's on-screen controls sit, how big they are and how see-through: the player's own
// arrangement, kept in the store under "TouchLayout", or the shipped one. A control's centre is kept as
// its distance in canvas units (the screen's height is 720 of them or more) from the nearer edges of the
// safe area, and its size as a share of its shipped size, so a control by a corner stays there on a 16:9
// and a 19.5:9 screen and either way up, and what a thumb reaches stays the same. Every control stays inside the safe
// area, clear of the others and of the HUD's fixed parts (health, ammunition, clock, pause, captions, the crosshair); a
// layout that cannot be made to fit this screen, or a stored one that is bad or from another build, gives way to the
// shipped one with one line in the log.
//
// TouchPlacer puts a layout onto a tree of controls (the HUD in play, the editor's picture of it), so play
// and the editor place them the same way.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/handle.h"
#include "platform/ui/screen_rect.h"

namespace mm {

class Graphic;
class Joystick;
class Object;
class RectTransform;
class Text;

class TouchLayout {
 public:
  static constexpr std::string_view kKey = "TouchLayout";
  static constexpr int kVersion = 1;
  static constexpr float kMinScale = 0.6f, kMaxScale = 1.6f;
  static constexpr float kMinOpacity = 0.25f, kMaxOpacity = 1.0f;
  static constexpr float kFarthest = 10000;  // canvas units from an edge that a stored centre may be
  static constexpr size_t kCount = 8;

  // A control as shipped, in units of a 1280x720 canvas: the corner it keeps to, its centre from there,
  // its size, and what it covers beyond its own rectangle (the zoom slider's marks above it).
  struct Control {
    std::string_view name;
    Vec2 anchor, position, size;
    Vec2 coverSize, coverOffset;
  };
  static const std::array<Control, kCount>& Controls();
  static std::optional<size_t> IndexOf(std::string_view name);

  // A part of the HUD that stays where it is and that no control may cover, placed as a RectTransform.
  struct FixedPart {
    std::string_view name;
    Vec2 anchor, pivot, size, position;
  };
  static const std::array<FixedPart, 6>& FixedParts();

  struct Placed {
    Vec2 centre;  // shares of this screen's safe area's width and height, from its lower-left corner
    float scale = 1;
    bool operator==(const Placed&) const = default;
  };
  std::array<Placed, kCount> placed{};
  float opacity = 1;
  bool operator==(const TouchLayout&) const = default;

  // The shipped layout on a canvas `units` across (canvas units).
  static TouchLayout Shipped(Vec2 units);
  // Reads a stored text for a canvas `units` across; empty with the reason when it is not a layout of
  // this build.
  static std::optional<TouchLayout> Parse(std::string_view text, Vec2 units, std::string& why);
  std::string Write(Vec2 units) const;

  // The player's layout made to fit this canvas, or the shipped one (none stored, bad, or not fitting).
  static TouchLayout Load(Vec2 units);
  void Store(Vec2 units) const;
  static void Forget();
  // Changes with every Store and Forget, so whoever placed controls knows to place them again.
  static int Generation();

  // The rectangle control `i` covers, in canvas units from the safe area's lower-left corner.
  ScreenRect Cover(size_t i, Vec2 units) const;
  static ScreenRect FixedRect(size_t part, Vec2 units);
  // Inside the canvas, clear of the fixed parts and of every other control.
  bool Fits(size_t i, Vec2 units) const;
  bool AllFit(Vec2 units) const;

  // Moves control `i` toward `centre`: all the way when it fits there, else as far along one axis as it
  // fits (sliding along what is in the way), else it stays. The centre is kept inside the canvas.
  void MoveToward(size_t i, Vec2 centre, Vec2 units);
  // Sizes control `i` toward `scale` (kept in range) as far as it fits, its centre kept inside the canvas.
  void ResizeToward(size_t i, float scale, Vec2 units);
  // Makes a layout from another screen fit this one: each control that does not fit goes to the nearest
  // place where it does. False when some control finds no place.
  bool FitTo(Vec2 units);

 private:
  bool FitsAmong(size_t i, Vec2 units, size_t placedBefore) const;
  void KeepInside(size_t i, Vec2 units);
};

// Puts a layout onto the controls under `root`, found by their names: each one's rectangle, and with its
// size its parts' rectangles, texts and stick range; the opacity on all of its pictures and texts. What it
// scales from is what the controls were when first placed (as shipped).
class TouchPlacer {
 public:
  void Place(const TouchLayout& layout, Object& root);
  // The units of the canvas `object` is on (its safe area over its scale), or nothing when it is on none.
  static std::optional<Vec2> UnitsOf(const Object& object);

 private:
  struct Part {
    Handle<RectTransform> rect;
    Vec2 size, position;
  };
  struct Shipped {
    Handle<Object> control;
    std::vector<Part> rects;
    std::vector<std::pair<Handle<Text>, int>> fonts;
    std::vector<std::pair<Handle<Graphic>, float>> alphas;
    std::vector<std::pair<Handle<Joystick>, float>> ranges;
  };
  void Record(Object& root);

  std::array<Shipped, TouchLayout::kCount> shipped_;
  bool recorded_ = false;
};

}  // namespace mm
