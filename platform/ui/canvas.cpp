/*
 * Works out how many pixels a canvas unit takes, which canvas is the outermost around an object,
 * and in what order the root canvases draw. Scale measures the rectangle PixelRect picks, so a
 * notch can shrink the layout when the canvas keeps to the safe area. InDrawOrder gathers the
 * canvases afresh on each call, first from the active scene and then from the persistent one, and
 * sorts them in one shared list.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/screen.h"

namespace mm {

float Canvas::Scale() const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blending in log space keeps the scale symmetric: twice the width and half the height gives 1 at 0.5.
  const ScreenRect rect = PixelRect();
  // The tighter side wins: 1280x720 on 1920x1200 pixels gives min(1.5, 1.67) = 1.5, leaving 120
  // pixels of height over.
  if (keepsReferenceInside) return std::min(rect.width / referenceResolution.x, rect.height / referenceResolution.y);
  float byWidth = std::log2(rect.width / referenceResolution.x);
  float byHeight = std::log2(rect.height / referenceResolution.y);
  return std::exp2(LerpUnclamped(byWidth, byHeight, Clamp01(matchWidthOrHeight)));
}

ScreenRect Canvas::PixelRect() const {
  if (fitsSafeArea) return Screen::SafeRect();
  return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

bool Canvas::IsRoot() const { return RootOf(object()) == this; }

const Canvas* Canvas::RootOf(const Object& object) {
  const Canvas* root = nullptr;
  // The walk goes on to the top, so the last canvas found is the outermost; a disabled one counts
  // as well.
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const auto* c = t->object().GetComponent<Canvas>()) root = c;
  return root;
}

Object& Canvas::CreateOverlay(const char* name, int sortingOrder) {
  Object& root = Engine::Get().CreateObject(name);
  auto* canvas = root.AddComponent<Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->keepsReferenceInside = true;
  canvas->sortingOrder = sortingOrder;
  Engine::Get().KeepAcrossLoads(root);
  return root;
}

namespace {

// The outermost canvases of an active tree, found without copying anything: drawing runs every frame.
void CollectRootCanvases(Object& o, std::vector<Canvas*>& out) {
  if (!o.activeSelf()) return;
  if (auto* c = o.GetComponent<Canvas>()) {
    // A disabled canvas also hides the canvases inside it, as the search stops here either way.
    if (c->enabled()) out.push_back(c);
    return;
  }
  for (Transform* child : o.transform().children()) CollectRootCanvases(child->object(), out);
}

}  // namespace

const std::vector<Canvas*>& Canvas::InDrawOrder() {
  static std::vector<Canvas*> canvases;
  canvases.clear();
  Engine& engine = Engine::Get();
  // The persistent scene comes second, so at an equal sortingOrder its canvases draw over the
  // active scene's.
  for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
    for (Object* root : scene->roots()) CollectRootCanvases(*root, canvases);
  // An insertion sort: stable, and unlike std::stable_sort it needs no buffer; there are a few canvases.
  for (size_t i = 1; i < canvases.size(); ++i)
    for (size_t k = i; k > 0 && canvases[k - 1]->sortingOrder > canvases[k]->sortingOrder; --k)
      std::swap(canvases[k - 1], canvases[k]);
  return canvases;
}

MM_REGISTER(Canvas) {
  type.Field("referenceResolution", &Canvas::referenceResolution);
  type.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  type.Field("keepsReferenceInside", &Canvas::keepsReferenceInside);
  type.Field("sortingOrder", &Canvas::sortingOrder);
  type.Field("fitsSafeArea", &Canvas::fitsSafeArea);
}

}  // namespace mm
