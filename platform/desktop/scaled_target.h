#pragma once
// Where the scene is drawn when the player lowers the render scale: an offscreen picture of that share
// of the window's pixels, stretched over the window before the interface is drawn on top, sharp.
namespace mm {

class ScaledTarget {
 public:
  ~ScaledTarget();
  // Binds the offscreen picture for a window of `width` x `height` at `scale` (below 1) and gives its
  // size; at a scale of 1 binds the window itself and gives the window's size.
  void Begin(int width, int height, float scale, int& drawWidth, int& drawHeight);
  // Stretches what was drawn over the window and binds the window again.
  void End();

 private:
  void Resize(int width, int height);
  void Release();

  unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;     // of the offscreen picture
  int windowW_ = 0, windowH_ = 0;  // of this frame's window
  bool active_ = false;
};

}  // namespace mm
