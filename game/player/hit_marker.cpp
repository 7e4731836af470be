/*
 * Answers a landed shot with a cross on the HUD and, when the shot paid, a coin popup over the
 * place it hit. Show starts the countdowns from the shotLanded event; OnFrame runs them down,
 * fading what still shows and hiding what has ended. The plain cross and the kill's share one Mark
 * type, filled by Collect in OnStart, while the popup runs on its own clock.
 */
#include "game/player/hit_marker.h"

#include <algorithm>
#include <string>

#include "game/state/settings.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace mm {
namespace {

// Full strength for the first half of its time, then fading out.
float Fading(float left, float time) { return time > 0 ? Clamp01(2 * left / time) : 0.0f; }

// Leaves an object already in the wanted state alone, so repeated hits do not switch it again;
// null is accepted.
void Activate(Object* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace

void HitMarker::OnStart() {
  Collect(hit_, hitMark, hitTicks);
  Collect(kill_, killMark, killTicks);
  Activate(hitMark.Get(), false);
  Activate(killMark.Get(), false);
  Activate(coinPopup.Get(), false);
}

void HitMarker::OnEnable() { WeaponBehavior::shotLanded.Subscribe(*this, &HitMarker::Show); }

void HitMarker::OnDisable() { WeaponBehavior::shotLanded.Unsubscribe(*this); }

// Sorts the images under root in two: those at or below ticks take the whole hit colour, the
// others are the shadow and keep their own. It only appends, so a second call for the same mark
// would list its images twice.
void HitMarker::Collect(Mark& mark, const Handle<Object>& root, const Handle<Object>& ticks) {
  mark.root = root;
  const Object* r = root.Get();
  if (!r) return;
  const Object* t = ticks.Get();
  for (Image* image : r->GetComponentsInChildren<Image>(true)) {
    bool tick = false;
    // Climbs from the image through its parents until it meets the ticks object. Without a ticks
    // object, every image counts as shadow.
    for (const Transform* p = &image->transform(); p && !tick; p = p->parent()) tick = t && &p->object() == t;
    if (tick) {
      mark.ticks.push_back(image->Self<Image>());
    } else {
      mark.shadow.push_back(image->Self<Image>());
      // Stored at the same index as its image, because Fade needs the original alpha as its base.
      mark.shadowAlpha.push_back(image->color.a);
    }
  }
}

void HitMarker::Show(const ShotLanded& shot) {
  if (!shot.onTarget && !shot.broughtDown) return;
  // A kill's cross takes the plain one's place.
  if (shot.broughtDown) {
    Activate(hit_.root.Get(), false);
    // With no time left, OnFrame passes over the plain cross instead of fading it on.
    hit_.left = 0;
    kill_.left = kill_.time = killTime;
    killColor_ = Settings::HitColor();
    Light(kill_, killColor_);
  } else if (kill_.left <= 0) {
    // Reached only when no kill's cross is up, so a plain hit right after a kill does not replace
    // it.
    hit_.left = hit_.time = hitTime;
    hitColor_ = Settings::RestColor();
    Light(hit_, hitColor_);
  }
  // Outside the choice above, so coins still show for a hit whose plain cross was held back.
  if (shot.coins > 0) ShowPopup(shot.coins, shot.point);
}

void HitMarker::Light(Mark& mark, Color color) {
  Activate(mark.root.Get(), true);
  Fade(mark, color);
}

// Starts from the full colour and the stored alphas each time; scaling what is already on the
// images would compound the fade from frame to frame. For a mark time of 0.4 s, 0.3 s left gives
// 1.5, held to 1, and 0.1 s left gives half strength.
void HitMarker::Fade(Mark& mark, Color color) {
  const float strength = Fading(mark.left, mark.time);
  color.a *= strength;
  for (const auto& tick : mark.ticks)
    if (Image* image = tick.Get()) image->color = color;
  for (size_t i = 0; i < mark.shadow.size(); ++i)
    if (Image* image = mark.shadow[i].Get()) image->color.a = mark.shadowAlpha[i] * strength;
}

void HitMarker::ShowPopup(int coins, Vec3 point) {
  std::string text = std::to_string(coins);
  text.insert(text.begin(), '+');
  if (Text* label = coinLabel.Get()) label->text = text;
  if (Text* shadow = coinShadow.Get()) shadow->text = text;
  popupPoint_ = point;
  popupLeft_ = popupTime;
  Activate(coinPopup.Get(), true);
  // Placed at once, so the popup does not appear for a moment where the last one ended.
  PlacePopup();
}

void HitMarker::OnFrame() {
  for (auto [mark, color] : {std::pair{&hit_, hitColor_}, std::pair{&kill_, killColor_}}) {
    if (mark->left <= 0) continue;
    mark->left -= Time::Delta();
    if (mark->left <= 0)
      Activate(mark->root.Get(), false);
    else
      Fade(*mark, color);
  }
  if (popupLeft_ <= 0) return;
  popupLeft_ -= Time::Delta();
  if (popupLeft_ <= 0) {
    Activate(coinPopup.Get(), false);
    return;
  }
  PlacePopup();
}

// Over the place that paid, as the view turns, rising as it fades; hidden while that place is behind
// the view.
void HitMarker::PlacePopup() {
  Object* popup = coinPopup.Get();
  const Camera* camera = Camera::main();
  const Canvas* canvas = popup ? Canvas::RootOf(*popup) : nullptr;
  auto* rect = popup ? popup->GetComponent<RectTransform>() : nullptr;
  // Nothing moves or fades without all three, but OnFrame still runs the time out and hides the
  // popup.
  if (!camera || !canvas || !rect) return;
  const Vec3 screen = camera->WorldToScreenPoint(popupPoint_);
  const float strength = screen.z > 0 ? Fading(popupLeft_, popupTime) : 0.0f;
  for (Text* text : {coinLabel.Get(), coinShadow.Get()})
    if (text) text->color.a = strength;
  const ScreenRect area = canvas->PixelRect();
  // The floor keeps a canvas of zero scale from causing a division by zero.
  const float scale = std::max(canvas->Scale(), 1e-6f);
  // Grows from 0 to popupRise over the popup's life; with half the time left it has risen by half.
  const float risen = popupRise * (1 - popupLeft_ / popupTime);
  // From screen pixels to canvas units: at x 960, with the canvas starting at 160 and a scale of
  // 2, the popup goes to 400. The rise is added after the division, so it is in canvas units too.
  rect->anchoredPosition = {(screen.x - area.x) / scale, (screen.y - area.y) / scale + risen};
}

MM_REGISTER(HitMarker) {
  type.Field("hitMark", &HitMarker::hitMark);
  type.Field("hitTicks", &HitMarker::hitTicks);
  type.Field("killMark", &HitMarker::killMark);
  type.Field("killTicks", &HitMarker::killTicks);
  type.Field("coinPopup", &HitMarker::coinPopup);
  type.Field("coinLabel", &HitMarker::coinLabel);
  type.Field("coinShadow", &HitMarker::coinShadow);
  type.Field("hitTime", &HitMarker::hitTime, {0, 5, "s"});
  type.Field("killTime", &HitMarker::killTime, {0, 5, "s"});
  // PlacePopup divides by this time, so its lower limit is above zero; the two cross times may be
  // zero because Fading handles that.
  type.Field("popupTime", &HitMarker::popupTime, {0.05f, 5, "s"});
  type.Field("popupRise", &HitMarker::popupRise);
}

}  // namespace mm
