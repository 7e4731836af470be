#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/screen.h"

namespace mm {

float Canvas::Scale() const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blending in log space keeps the scale symmetric: twice the width and half the height gives 1 at 0.5.
  float byWidth = std::log2(Screen::Width() / referenceResolution.x);
  float byHeight = std::log2(Screen::Height() / referenceResolution.y);
  return std::exp2(LerpUnclamped(byWidth, byHeight, Clamp01(matchWidthOrHeight)));
}

ScreenRect Canvas::PixelRect() const {
  return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

bool Canvas::IsRoot() const { return RootOf(object()) == this; }

const Canvas* Canvas::RootOf(const Object& object) {
  const Canvas* root = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const auto* c = t->object().GetComponent<Canvas>()) root = c;
  return root;
}

const std::vector<Canvas*>& Canvas::InDrawOrder() {
  static std::vector<Canvas*> canvases;
  canvases.clear();
  Engine::Get().VisitActive([](Object& o) {
    auto* c = o.GetComponent<Canvas>();
    if (!c || !c->enabled()) return true;
    canvases.push_back(c);
    return true;
  });
  std::erase_if(canvases, [](Canvas* c) { return !c->IsRoot(); });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

MM_REGISTER(Canvas) {
  type.Field("referenceResolution", &Canvas::referenceResolution);
  type.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  type.Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace mm
