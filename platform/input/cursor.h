#pragma once
// The mouse pointer as the game wants it: locked to the window for looking, or free for the menus.
// The game locks it when play starts and releases it when play stops (a paused level); the desktop build
// captures the mouse while it is locked, and Tab or Escape let the player take it back.
namespace mm {

class Cursor {
 public:
  static bool Locked();
  static void SetLocked(bool locked);
  static bool Visible();
  static void SetVisible(bool visible);
};

}  // namespace mm
