/*
 * Collects debug lines in one store that is created, and added to the engine's systems, on first
 * use; each frame start drops expired lines and a reset drops them all.
 */
#include "platform/render/debug_lines.h"

#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace mm {

namespace {

// Lines expire at the start of each frame; a fresh process has none.
class LineStore final : public EngineSystem {
 public:
  LineStore() { Engine::Get().AddSystem(this, SystemPhase::Drawing); }
  std::vector<DebugLine> lines;
  void OnFrameStart() override { DebugLines::Expire(); }
  void OnReset() override { lines.clear(); }
};

std::vector<DebugLine>& Lines() {
  static LineStore store;
  return store.lines;
}

}  // namespace

void DebugLines::Line(Vec3 from, Vec3 to, Color color, float duration) {
  Lines().push_back({from, to, color, Time::NowPrecise() + duration, Time::FrameCount()});
}

void DebugLines::Ray(Vec3 start, Vec3 direction, Color color, float duration) {
  Line(start, start + direction, color, duration);
}

const std::vector<DebugLine>& DebugLines::All() { return Lines(); }

void DebugLines::Expire() {
  double now = Time::NowPrecise();
  int frame = Time::FrameCount();
  // Both tests matter: a line of duration 0 drawn in frame 7 is past its time at once, yet stays
  // until the count reaches 8.
  std::erase_if(Lines(), [&](const DebugLine& l) { return l.frame < frame && l.until <= now; });
}

}  // namespace mm
