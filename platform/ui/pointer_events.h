#pragma once
// Pointer input for the user interface (mouse, touches, the automation runner): each event hits the
// topmost active graphic that catches the pointer, and goes to the pointer targets of the nearest object
// on it or above it that has any. The release goes to the object that took the press, wherever it is.
// A graphic without a target (a panel's image) swallows the event: an open panel blocks what lies below.
#include "platform/core/math.h"

namespace mm {

class Graphic;
class Object;

struct UiHit {
  Graphic* graphic = nullptr;  // topmost graphic under the point, if any
  Object* target = nullptr;    // the object whose pointer targets it leads to, if any
};

class PointerEvents {
 public:
  static UiHit HitTest(Vec2 position);
  static void Down(Vec2 position, int pointerId = 0);
  static void Move(Vec2 position, int pointerId = 0);
  static void Up(Vec2 position, int pointerId = 0);
  // Down and up at one point.
  static void Click(Vec2 position, int pointerId = 0);
  // A click at the centre of the object's rectangle, the way a player would tap it. Returns the object
  // whose component took the click, which is another one when something covers it; nullptr when nothing
  // took it or the object is in no active canvas.
  static Object* ClickAtCentre(const Object& object);
  static bool IsDown(int pointerId = 0);
  static bool AnyDown();
  // Presses so far, of any pointer: whoever needs to know that the pointer was used compares it.
  static int PressCount();
};

}  // namespace mm
