#include "platform/services/link_notice.h"

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/strings.h"
#include "platform/ui/text.h"

namespace mm {

namespace {
constexpr int kAboveEverything = 30001;
const TextKey kCannotOpen{"notice.link_cannot_open"};

Object& Child(Object& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 offset) {
  Object& o = Engine::Get().CreateObject(name, &parent.transform());
  auto* rect = o.AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = anchor;
  rect->sizeDelta = size;
  rect->anchoredPosition = offset;
  return o;
}
}  // namespace

void LinkNotice::Show() {
  if (LinkNotice* old = FindComponent<LinkNotice>()) Engine::Get().Destroy(old->object());
  Object& root = Engine::Get().CreateObject("LinkNotice");
  auto* canvas = root.AddComponent<Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->keepsReferenceInside = true;
  canvas->sortingOrder = kAboveEverything;
  Engine::Get().KeepAcrossLoads(root);
  Object& strip = Child(root, "Strip", {0.5f, 0.0f}, {760, 64}, {0, 110});
  auto* back = strip.AddComponent<Image>();
  back->color = {0.1f, 0.1f, 0.14f, 0.92f};
  back->raycastTarget = false;
  Object& line = Child(strip, "Text", {0.5f, 0.5f}, {740, 56}, {0, 0});
  auto* text = line.AddComponent<Text>();
  text->key = kCannotOpen.key();
  text->ShowKeyed();
  text->fontSize = 28;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color::White();
  text->raycastTarget = false;
  root.AddComponent<LinkNotice>();
}

void LinkNotice::OnFrame() {
  shownFor_ += Time::UnscaledDelta();
  if (shownFor_ >= kShownFor) Engine::Get().Destroy(object());
}

MM_REGISTER(LinkNotice) {}

}  // namespace mm
