#pragma once
// The mouse pointer as the game wants it: locked to the window for looking, or free for the menus.
// The game releases it (a paused level); the desktop build locks it when the player captures the mouse
// and lets it go when the game releases it.
namespace mm {

class Cursor {
 public:
  static bool Locked();
  static void SetLocked(bool locked);
  static bool Visible();
  static void SetVisible(bool visible);
};

}  // namespace mm
