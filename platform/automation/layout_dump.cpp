// The "layout" dump: the faults of what the screen shows now (layout_check.h), with the screen's size and safe
// area. Texts are measured only where a drawer has the fonts: headless runs say so.
#include "platform/automation/dumps.h"
#include "platform/ui/layout_check.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"

namespace mm {
namespace {

nlohmann::json DumpLayout() {
  const std::vector<DrawnBox> boxes = CollectDrawnBoxes();
  const ScreenRect safe = Screen::SafeRect();
  return {{"screen", {Screen::Width(), Screen::Height()}},
          {"safeArea", {safe.x, safe.y, safe.width, safe.height}},
          {"textMeasured", Text::InkMeasured()},
          {"boxes", boxes.size()},
          {"faults", LayoutFaults(boxes)}};
}

[[maybe_unused]] const bool kRegistered = Dumps::Register("layout", DumpLayout);

}  // namespace
}  // namespace mm
