#pragma once
// Draws each engine frame into the window: the 3D scene from the main camera, then the UI over it.
#include <span>

#include "platform/core/math.h"
#include "platform/desktop/imgui_layer.h"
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

 private:
  Window& window_;
  GlRenderer renderer_;
  ImGuiLayer imgui_;
  UiDrawer ui_{imgui_};
  RenderList list_;
  GlEnvironment environment_;
  std::span<const Vec2> held_;
};

}  // namespace mm
