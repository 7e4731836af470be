#pragma once
// Menus without a pointer: the direction buttons (arrows, WASD, a pad's d-pad and left stick) move a
// focus between the controls a tap would reach, the submit buttons (Enter, a pad's A) press the focused
// one, and on a slider left and right change its value. The back key stays each screen's own. The
// focus shows once a key or pad moves it and hides again when the pointer is used; it never acts while
// the cursor is locked for play. An object is one stop, on its last control (a picture of a slider with a
// control of its own over it), and a control may take the directions for itself (Selectable::TakeDirection).
#include <string_view>

#include "platform/core/math.h"

namespace mm {

class Object;
class Selectable;

class UiFocus {
 public:
  // The buttons that move and press (Enter and a pad's A feed "Submit").
  static constexpr std::string_view kSubmit = "Submit";
  static constexpr std::string_view kUp = "Forward", kDown = "Back", kLeft = "Left", kRight = "Right";
  // Pad axes that move it too, with a held stick repeating.
  static constexpr std::string_view kDpadX = "Xbox Dpad X", kDpadY = "Xbox Dpad Y", kStickX = "Horizontal",
                                    kStickY = "Vertical";
  static constexpr float kRepeatDelay = 0.4f, kRepeatEvery = 0.12f;
  // A slider moves by this share of its range per step (whole-number sliders by 1).
  static constexpr float kSliderStep = 0.05f;

  // The focused control's object while the focus shows, else null.
  static Object* Shown();
  static Selectable* Focused();
  // Moves the focus as one press of a direction would; (0, 1) is up.
  static void Move(Vec2 direction);
  static void Submit();
  static void Focus(Selectable* control);
  static void Hide();
};

}  // namespace mm
