#pragma once
// Dear ImGui as the 2D drawer: its context, the DejaVu Sans fonts and its GL backend. The game's UI
// never opens ImGui windows; it draws shapes and text into the foreground draw list of each frame.
#include <array>
#include <string>
#include <vector>

#include "platform/render/gl_shader.h"

struct ImDrawList;
struct ImFont;

namespace mm {

class ImGuiLayer {
 public:
  // The fonts come from the assets folder; ImGui's own font stands in (with a log line) when they are
  // missing. False with the reason in `error` when the GL backend cannot start.
  bool Init(ShaderDialect dialect, std::string& error);
  // Only the context and the fonts, with their glyphs' measures: enough to lay text out without a GL context.
  void InitFonts();
  ~ImGuiLayer();

  void BeginFrame(int width, int height, float deltaSeconds);
  ImDrawList& DrawList() const;
  // Ends the frame's draw lists without drawing them; true when they differ from the last ones drawn.
  bool EndFrame();
  // Draws what was put into the draw lists over the current framebuffer.
  void Render();
  // The draw commands of the last Render.
  int drawCalls() const { return drawCalls_; }

  // The font whose size is nearest above `pixels`, to be drawn scaled to `pixels`.
  ImFont* FontFor(float pixels, bool bold) const;

 private:
  static constexpr int kSizes = 4;
  static constexpr float kSizePixels[kSizes] = {16, 28, 48, 80};
  ImFont* regular_[kSizes] = {};
  ImFont* bold_[kSizes] = {};
  bool started_ = false;
  bool glStarted_ = false;
  int drawCalls_ = 0;
  std::vector<unsigned char> drawn_, next_;  // the draw lists' bytes: what was drawn, what is to be drawn
};

// The characters the fonts are baked with: Latin-1 (the game's languages), dashes and dots, arrows,
// shapes and stars.
struct GlyphRange {
  char32_t first, last;
};
inline constexpr std::array<GlyphRange, 5> kGlyphRanges = {
    {{0x0020, 0x00FF}, {0x2013, 0x2026}, {0x2190, 0x21FF}, {0x25A0, 0x25FF}, {0x2605, 0x2606}}};

// DejaVu Sans ships with the game's data, its licence beside it.
inline constexpr const char* kFontAsset = "fonts/DejaVuSans.ttf";
inline constexpr const char* kBoldFontAsset = "fonts/DejaVuSans-Bold.ttf";

}  // namespace mm
