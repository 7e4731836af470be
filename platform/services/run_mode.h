#pragma once
// Whether the game runs as in the engine's desktop editor (the desktop build's --editor flag), where
// some ad networks have nothing to talk to.
namespace mm {

class RunMode {
 public:
  static bool IsEditor();
  static void SetEditor(bool editor);
};

}  // namespace mm
