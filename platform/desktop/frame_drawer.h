#pragma once
// Draws each engine frame into the window: the 3D scene from the main camera, then the UI over it.
#include <span>

#include "platform/core/math.h"
#include "platform/desktop/imgui_layer.h"
#include "platform/desktop/scaled_target.h"
#include "platform/desktop/ui_drawer.h"
#include "platform/engine/engine_system.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_list.h"

namespace mm {

class Window;

class FrameDrawer : public EngineSystem {
 public:
  // Throws std::runtime_error when the shaders or the UI drawer cannot start on this context.
  explicit FrameDrawer(Window& window);
  ~FrameDrawer() override;

  // The pointers that are down this frame, for the pressed looks.
  void SetHeldPointers(std::span<const Vec2> held) { held_ = held; }
  void OnDraw() override;
  const GlRenderer& renderer() const { return renderer_; }
  int uiDrawCalls() const { return imgui_.drawCalls(); }
  // Skips frames whose picture would be the one on screen (a menu left alone), so a static screen costs
  // next to nothing. Off for counted runs: their last frame is read back for the screenshot.
  void SetSkipUnchanged(bool on) { skipUnchanged_ = on; }
  // The window was uncovered or resized: the next frame is drawn whatever it holds.
  void Invalidate() { stale_ = true; }
  // While the game is in the background nothing is drawn (a phone's surface is gone); back, the next frame is.
  void SetSuspended(bool on) {
    suspended_ = on;
    stale_ = true;
  }
  // Short of memory: lets go of what the next frames can read again.
  void DropCaches() { ui_.DropTextures(); }
  // Whether this frame drew anything to present.
  bool drew() const { return drew_; }

 private:
  Window& window_;
  GlRenderer renderer_;
  ImGuiLayer imgui_;
  ScaledTarget scaled_;
  UiDrawer ui_{imgui_};
  RenderList list_, drawnList_;
  int drawnWidth_ = 0, drawnHeight_ = 0;
  float drawnScale_ = 1;
  bool skipUnchanged_ = false, stale_ = true, drew_ = false, suspended_ = false;
  std::span<const Vec2> held_;
};

}  // namespace mm
