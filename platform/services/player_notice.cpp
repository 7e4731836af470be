#include "platform/services/player_notice.h"

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/strings.h"
#include "platform/ui/text.h"

namespace mm {

namespace {
constexpr int kAboveEverything = 30002;

const TextKey kWriteFailed{"notice.save_write_failed"}, kReadOnly{"notice.save_read_only"};
const TextKey kInUse{"notice.save_in_use"};

Object& Child(Object& parent, const char* name, Vec2 size) {
  Object& o = Engine::Get().CreateObject(name, &parent.transform());
  auto* rect = o.AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
  rect->sizeDelta = size;
  rect->anchoredPosition = {0, 6 + size.y / 2};
  return o;
}
}  // namespace

const TextKey& PlayerNotice::TextOf(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::ReadOnly: return kReadOnly;
    case SaveProblem::InUse: return kInUse;
    case SaveProblem::WriteFailed: break;
  }
  return kWriteFailed;
}

void PlayerNotice::Show(SaveProblem problem) {
  if (PlayerNotice* old = FindComponent<PlayerNotice>()) Engine::Get().Destroy(old->object());
  Object& root = Engine::Get().CreateObject("PlayerNotice");
  auto* canvas = root.AddComponent<Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->keepsReferenceInside = true;
  canvas->sortingOrder = kAboveEverything;
  Engine::Get().KeepAcrossLoads(root);
  Object& panel = Child(root, "Panel", {960, 84});
  auto* back = panel.AddComponent<Image>();
  back->color = {0.45f, 0.12f, 0.08f, 0.94f};
  back->raycastTarget = false;
  Object& line = Child(panel, "Text", {930, 80});
  line.GetComponent<RectTransform>()->anchorMin = line.GetComponent<RectTransform>()->anchorMax = {0.5f, 0.5f};
  line.GetComponent<RectTransform>()->anchoredPosition = {0, 0};
  auto* text = line.AddComponent<Text>();
  text->key = TextOf(problem).key();  // follows a change of language
  text->ShowKeyed();
  text->fontSize = 22;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color::White();
  text->raycastTarget = false;
  root.AddComponent<PlayerNotice>();
}

void PlayerNotice::OnFrame() {
  shownFor_ += Time::UnscaledDelta();
  if (shownFor_ >= kShownFor) Engine::Get().Destroy(object());
}

MM_REGISTER(PlayerNotice) {}

}  // namespace mm
