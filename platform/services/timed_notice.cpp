/*
 * Builds a notice as an overlay canvas holding a strip, which holds a keyed text line. The caller
 * must put its own component on the returned object: that component counts the time and destroys
 * the whole notice at the end.
 */
#include "platform/services/timed_notice.h"

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace mm {

namespace {
Object& Part(Object& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 offset) {
  Object& o = Engine::Get().CreateObject(name, &parent.transform());
  auto* rect = o.AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = anchor;
  rect->sizeDelta = size;
  rect->anchoredPosition = offset;
  return o;
}
}  // namespace

Object& TimedNotice::Build(const NoticeLook& look, std::string_view key, const Component* replacing) {
  if (replacing) Engine::Get().Destroy(replacing->object());
  Object& root = Canvas::CreateOverlay(look.name, look.sortingOrder);
  // Anchored to the middle of the bottom edge: 64 units high with its centre at 48, a strip spans
  // 16 to 80 units above it.
  Object& strip = Part(root, look.strip, {0.5f, 0.0f}, look.stripSize, {0, look.stripCentre});
  auto* back = strip.AddComponent<Image>();
  back->color = look.back;
  // Taps pass through to what lies under the strip.
  back->raycastTarget = false;
  Object& line = Part(strip, "Text", {0.5f, 0.5f}, look.lineSize, {0, 0});
  auto* text = line.AddComponent<Text>();
  text->key = key;  // follows a change of language
  text->ShowKeyed();
  text->fontSize = look.fontSize;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color::White();
  text->raycastTarget = false;
  return root;
}

void TimedNotice::OnFrame() {
  // Unscaled, so the notice also runs out while game time stands still.
  shownFor_ += Time::UnscaledDelta();
  if (shownFor_ >= Lifetime()) Engine::Get().Destroy(object());
}

}  // namespace mm
