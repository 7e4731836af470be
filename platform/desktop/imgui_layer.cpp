#include "platform/desktop/imgui_layer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <cstring>
#include <vector>

#include "platform/core/log.h"
#include "platform/engine/assets.h"

namespace mm {
namespace {

// The atlas keeps (and frees) its own copy of the font's bytes.
ImFont* LoadFont(const std::vector<uint8_t>& ttf, float pixels) {
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 2;
  static const auto kRanges = [] {
    std::array<ImWchar, kGlyphRanges.size() * 2 + 1> ranges{};
    for (size_t i = 0; i < kGlyphRanges.size(); ++i) {
      ranges[2 * i] = static_cast<ImWchar>(kGlyphRanges[i].first);
      ranges[2 * i + 1] = static_cast<ImWchar>(kGlyphRanges[i].last);
    }
    return ranges;
  }();
  void* copy = IM_ALLOC(ttf.size());
  std::memcpy(copy, ttf.data(), ttf.size());
  return ImGui::GetIO().Fonts->AddFontFromMemoryTTF(copy, static_cast<int>(ttf.size()), pixels, &config,
                                                    kRanges.data());
}

template <class T>
void Append(std::vector<unsigned char>& out, const T* data, size_t count) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  out.insert(out.end(), bytes, bytes + count * sizeof(T));
}

// Everything that decides the pixels of the draw data: vertices, indices and each command's clip,
// texture and range.
void Serialise(const ImDrawData& data, std::vector<unsigned char>& out) {
  out.clear();
  for (int i = 0; i < data.CmdListsCount; ++i) {
    const ImDrawList& list = *data.CmdLists[i];
    Append(out, list.VtxBuffer.Data, static_cast<size_t>(list.VtxBuffer.Size));
    Append(out, list.IdxBuffer.Data, static_cast<size_t>(list.IdxBuffer.Size));
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      Append(out, &cmd.ClipRect, 1);
      Append(out, &cmd.TextureId, 1);
      // Gathered into an array so that only these fields are compared, not the command's padding
      // or callback data.
      unsigned ranges[] = {cmd.VtxOffset, cmd.IdxOffset, cmd.ElemCount};
      Append(out, ranges, 3);
    }
  }
}

}  // namespace

bool ImGuiLayer::Init(ShaderDialect dialect, std::string& error) {
  InitFonts();
  const char* version = dialect == ShaderDialect::Es300 ? "#version 300 es" : "#version 330 core";
  if (!ImGui_ImplOpenGL3_Init(version)) {
    error = "the UI drawer's GL backend did not start";
    return false;
  }
  glStarted_ = true;
  return true;
}

void ImGuiLayer::InitFonts() {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  started_ = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  bool haveFonts = Assets::Exists(kFontAsset) && Assets::Exists(kBoldFontAsset);
  if (!haveFonts) Log::Warning(std::string("UI font missing: ") + kFontAsset + "; drawing with a plain stand-in");
  const std::vector<uint8_t> regular = haveFonts ? Assets::ReadBytes(kFontAsset) : std::vector<uint8_t>{};
  const std::vector<uint8_t> bold = haveFonts ? Assets::ReadBytes(kBoldFontAsset) : std::vector<uint8_t>{};
  for (int i = 0; i < kSizes; ++i) {
    regular_[i] = haveFonts ? LoadFont(regular, kSizePixels[i]) : io.Fonts->AddFontDefault();
    bold_[i] = haveFonts ? LoadFont(bold, kSizePixels[i]) : regular_[i];
  }
  io.Fonts->Build();
}

ImGuiLayer::~ImGuiLayer() {
  if (!started_) return;
  if (glStarted_) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiLayer::BeginFrame(int width, int height, float deltaSeconds) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  // The fonts' picture is on the GL side once the first frame has made its texture; the atlas's own copies
  // (one byte and four bytes a pixel, tens of megabytes for eight faces) are not needed after, and a new
  // texture (a lost context) builds them again from the faces it keeps.
  if (io.Fonts->TexPixelsAlpha8 || io.Fonts->TexPixelsRGBA32) io.Fonts->ClearTexData();
  ImGui::NewFrame();
}

ImDrawList& ImGuiLayer::DrawList() const { return *ImGui::GetForegroundDrawList(); }

bool ImGuiLayer::EndFrame() {
  ImGui::Render();
  Serialise(*ImGui::GetDrawData(), next_);
  return next_ != drawn_;
}

void ImGuiLayer::Render() {
  const ImDrawData& data = *ImGui::GetDrawData();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  drawCalls_ = 0;
  for (int i = 0; i < data.CmdListsCount; ++i) drawCalls_ += data.CmdLists[i]->CmdBuffer.Size;
  drawn_.swap(next_);
}

// Picks the first size not below the request, which relies on kSizePixels rising. With sizes 16,
// 24 and 32, a request for 20 gets 24 and one for 40 gets 32.
ImFont* ImGuiLayer::FontFor(float pixels, bool bold) const {
  ImFont* const* fonts = bold ? bold_ : regular_;
  for (int i = 0; i < kSizes; ++i)
    if (kSizePixels[i] >= pixels) return fonts[i];
  return fonts[kSizes - 1];
}

}  // namespace mm
