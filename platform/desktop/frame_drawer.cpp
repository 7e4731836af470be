/*
 * Draws a frame only when needed. Each frame lays out the UI and collects the scene, then compares
 * both, with size and scale, to what was last drawn. The scene is rendered first, perhaps at a
 * reduced size, and the UI goes over it. The record of what was drawn changes only after drawing,
 * so skipped frames are still compared with the last drawn picture.
 */
#include "platform/desktop/frame_drawer.h"

#include <stdexcept>

#include "platform/desktop/window.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/render/display.h"

namespace mm {

FrameDrawer::FrameDrawer(Window& window) : window_(window) {
  std::string error;
  if (!renderer_.Init(window.dialect(), error) || !imgui_.Init(window.dialect(), error)) throw std::runtime_error(error);
  Engine::Get().AddSystem(this, SystemPhase::Drawing);
}

FrameDrawer::~FrameDrawer() { Engine::Get().RemoveSystem(this); }

void FrameDrawer::OnDraw() {
  drew_ = false;
  if (suspended_) return;
  int w = window_.width(), h = window_.height();
  CollectRenderList(list_);
  imgui_.BeginFrame(w, h, Time::UnscaledDelta());
  ui_.Draw(imgui_.DrawList(), held_);
  bool uiChanged = imgui_.EndFrame();
  const float scale = Display::Choice().renderScale;
  bool same =
      !uiChanged && !stale_ && w == drawnWidth_ && h == drawnHeight_ && scale == drawnScale_ && list_ == drawnList_;
  drew_ = !(skipUnchanged_ && same);
  if (!drew_) return;
  int sceneW = w, sceneH = h;
  scaled_.Begin(w, h, scale, sceneW, sceneH);
  renderer_.Render(list_, list_.air, sceneW, sceneH);
  // The UI waits for End so it is drawn at the window's own size, not stretched with the scene.
  scaled_.End();
  imgui_.Render();
  drawnList_ = list_;  // reuses its storage once it has grown
  drawnWidth_ = w, drawnHeight_ = h, drawnScale_ = scale;
  stale_ = false;
}

}  // namespace mm
