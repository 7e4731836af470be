#include "platform/ui/label_pass.h"

#include <vector>

#include "platform/engine/engine.h"

namespace mm {
namespace {

// Entries are overwritten in place from frame to frame, so a steady set of labels allocates nothing.
class LabelSystem : public EngineSystem {
 public:
  std::vector<Label> labels;
  size_t count = 0;

  void OnFrameStart() override { count = 0; }
  void OnReset() override { count = 0; }
};

LabelSystem& System() {
  static LabelSystem system;
  return system;
}

}  // namespace

void LabelPass::Draw(const ScreenRect& rect, std::string_view text, const LabelStyle& style) {
  LabelSystem& s = System();
  Engine::Get().AddSystem(&s, SystemPhase::Drawing);
  if (s.count == s.labels.size()) s.labels.emplace_back();
  Label& label = s.labels[s.count++];
  label.rect = rect;
  label.text.assign(text);
  label.style = style;
}

std::span<const Label> LabelPass::Labels() {
  const LabelSystem& s = System();
  return {s.labels.data(), s.count};
}

}  // namespace mm
