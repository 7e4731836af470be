#pragma once
// Draws the UI model through ImGui: every root canvas in order, each graphic in its look (panels,
// pictures, text, buttons, sliders, toggles, sticks), then the labels of this frame's label pass.
#include <array>
#include <span>

#include "platform/core/math.h"
#include "platform/render/gl_textures.h"

struct ImDrawList;

namespace mm {

class Component;
class Object;
class Graphic;
class Canvas;
class ImGuiLayer;
class Text;
struct ScreenRect;
struct TextStyle;

// Big type reads as a title: bold, whatever the screen's size.
inline constexpr int kTitleSize = 30;
// How a text is drawn on a canvas of that scale (pixels per canvas unit), at the player's text size.
TextStyle StyleOfText(const Text& text, float canvasScale);

class UiDrawer {
 public:
  // While it lives, texts are measured with its fonts (Text::Ink).
  explicit UiDrawer(const ImGuiLayer& layer);
  ~UiDrawer();
  UiDrawer(const UiDrawer&) = delete;
  UiDrawer& operator=(const UiDrawer&) = delete;

  // `heldPointers`: where the pointers that are down are, in pixels from the lower-left corner; the
  // controls under them look pressed.
  void Draw(ImDrawList& list, std::span<const Vec2> heldPointers);
  // Short of memory: the pictures go, and come back from their files as they are drawn again.
  void DropTextures() { textures_.Clear(); }

 private:
  void DrawGraphic(ImDrawList& list, Graphic& g, const ScreenRect& rect, const Canvas& canvas);
  void DrawLabels(ImDrawList& list);
  bool IsPressed(const Component& control) const;

  const ImGuiLayer& layer_;
  GlTextureCache textures_;
  static constexpr size_t kMaxPointers = 10;
  std::array<const Object*, kMaxPointers> pressed_{};  // what the held pointers are on
  float screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace mm
