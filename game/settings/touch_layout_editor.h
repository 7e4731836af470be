#pragma once
// The touch layout editor, opened from the controls page: every on-screen stick and button as play shows
// them, over the dimmed view behind, with the HUD's fixed parts outlined. A finger (or the mouse) drags a
// control to move it; its corner handle, a pinch or the size slider resizes the one chosen; the opacity
// slider sets how see-through all of them are. With keys or a pad, Submit on a control takes hold of it,
// the directions then move it, and Submit again lets go. Done keeps the layout in the store (play places
// the controls from it at once), Cancel and the back key leave it as it was, Reset brings back the shipped
// one. A control never leaves the safe area nor covers another or a fixed part: it stops against them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/player/touch_layout.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/ui/pointer_target.h"

namespace mm {

class Object;
class Slider;
class Text;

class TouchLayoutEditor : public Component {
 public:
  // The picture of the HUD: the controls by their names and the fixed parts by theirs, filling the screen.
  Handle<Object> preview;
  // A frame behind the chosen control and the handle at its corner that resizes it.
  Handle<Object> selection, sizeHandle;
  // The panel of sliders and buttons: where it covers no control, and out of the way while one is dragged.
  Handle<Object> tools;
  Handle<Slider> sizeSlider, opacitySlider;
  Handle<Text> sizeValue, opacityValue, chosen;
  // What the editor stands in for while it is open (the settings' panel, tabs and pages).
  std::vector<Handle<Object>> hideWhileOpen;

  void Open();
  void Done();
  void Cancel();
  void Reset();
  bool IsOpen() const;

  // From the pieces of the picture: what the piece is ("control", "backdrop", "size") and its name.
  void Press(std::string_view role, std::string_view name, const PointerEvent& e);
  void Drag(const PointerEvent& e);
  void Release(const PointerEvent& e);
  void Submit(std::string_view name);
  // True when the control is held by keys or a pad and moved; the focus then stays on it.
  bool Nudge(std::string_view name, Vec2 direction);

  const TouchLayout& Layout() const { return layout_; }
  int Chosen() const { return chosen_; }
  bool Held() const { return held_; }

  void OnCreate() override;

 private:
  void Close();
  void Choose(int control);
  void Show();
  void PlaceTools(Vec2 units);
  void SizeChanged(float scale);
  void OpacityChanged(float opacity);
  Vec2 Units() const;
  Vec2 PixelsPerShare() const;
  Vec2 CentrePixels(size_t control) const;
  void Edited() { custom_ = true; }

  TouchLayout layout_;
  TouchPlacer placer_;
  int chosen_ = -1;
  bool custom_ = false;  // Done keeps a layout of the player's; after Reset alone it forgets the stored one
  bool held_ = false;
  bool showing_ = false;
  std::vector<std::pair<Handle<Object>, bool>> hidden_;

  // The finger that drags the chosen control, a second one that pinches it, one on the size handle.
  static constexpr int kNone = -1;
  int dragId_ = kNone, pinchId_ = kNone, sizeId_ = kNone;
  Vec2 dragPress_, dragPos_, pinchPos_, dragFrom_;
  float startScale_ = 1, startSpan_ = 1;
};

}  // namespace mm
