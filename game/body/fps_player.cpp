/*
 * Keeps the player's health and death, its aim at usable objects and the screen feedback for both.
 * Each frame it settles zoom from the input, looks for a usable item along the main camera's view,
 * and only then handles the use press, the crosshair and the reticle, because these read the
 * results. Damage comes in through ApplyDamage, which starts the pain flash that FadePain runs
 * down. Death has no flag of its own: hit points below 1 mean dead, and deathStart_ only times the
 * view's fall.
 */
#include "game/body/fps_player.h"

#include <algorithm>

#include "game/body/held_weapon.h"
#include "game/body/smooth_mouse_look.h"
#include "game/body/usable_item.h"
#include "game/state/execution_order.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace mm {

void FPSPlayer::OnStart() {
  Time::SetScale(1);
  if (removePrefabRoot && transform().parent()) transform().SetParent(nullptr);
  input_ = object().GetHandle<InputControl>();
  voice_ = object().GetHandle<AudioSource>();
  if (const Camera* camera = Camera::main())
    if (auto* look = camera->object().GetComponentInParent<SmoothMouseLook>()) look_ = look->Self<SmoothMouseLook>();
  MakeCrosshair();
  // No pain is left at the start, so this sets the flash image's alpha to 0 before the first hit.
  FadePain();
}

void FPSPlayer::MakeCrosshair() {
  if (!crosshairObj) return;
  crosshairInstance = Engine::Get().Instantiate(crosshairObj);
  Object* crosshair = crosshairInstance.Get();
  if (!crosshair) return;
  crosshair->SetName(crosshair->name() + "(Clone)");
  for (Image* image : crosshair->GetComponentsInChildren<Image>(true)) crosshairImages_.push_back(image->Self<Image>());
}

void FPSPlayer::SetCrosshairColor(Color color) {
  for (const auto& image : crosshairImages_)
    if (Image* i = image.Get()) i->color = color;
}

float FPSPlayer::DeathFall() const {
  // A negative deathStart_ means no death yet. With a fall time of 0.8, 0.2 s after death gives
  // 0.25; a fall time of 0 gives 1 at once instead of dividing by zero.
  if (deathStart_ < 0) return 0;
  return deathFallTime > 0 ? Clamp01((Time::Now() - deathStart_) / deathFallTime) : 1.0f;
}

void FPSPlayer::ApplyDamage(float damage) {
  // Turning the dead away here also keeps a later hit from calling Die again, which would restart
  // the fall.
  if (IsDead() || invulnerable) return;
  hitPoints -= damage;
  // A new hit sets the flash back to its full time; hits do not add up.
  painLeft_ = painFadeTime;
  if (AudioSource* voice = voice_.Get(); voice && hurtSound) voice->PlayOneShot(hurtSound);
  if (IsDead()) Die();
}

void FPSPlayer::HealPlayer(float amount) {
  if (IsDead()) return;
  hitPoints = std::min(hitPoints + amount, maximumHitPoints);
}

void FPSPlayer::Die() {
  zoomed = false;
  deathStart_ = Time::Now();
  if (SmoothMouseLook* look = look_.Get()) look->SetEnabled(false);
}

bool FPSPlayer::CanZoom() const {
  const HeldWeapon* weapon = WeaponBehaviorComponent.Get();
  return weapon && weapon->AllowsZoom() && !IsDead();
}

void FPSPlayer::OnFrame() {
  const InputControl* input = input_.Get();
  zoomed = input && input->zoomHold && CanZoom();
  LookForUsable();
  const bool use = input && input->useHold;
  // Acts only on the change from released to held, so holding the button uses one item. A press
  // with nothing in sight is spent: the button must be released before it works again.
  if (use && !useHeld_) UseItem();
  useHeld_ = use;
  ShowCrosshair();
  ShowUseReticle();
  FadePain();
}

UsableItem* FPSPlayer::UsableInSight() const { return usable_.Get(); }

void FPSPlayer::UseItem() {
  // The dead check matters although LookForUsable drops the item of a dead player: damage may come
  // after that search, and UseItem can be called from outside the frame.
  if (UsableItem* item = usable_.Get(); item && !IsDead()) item->PickUpItem(object());
}

void FPSPlayer::LookForUsable() {
  // Cleared first, so that each early return below leaves no item from the last frame.
  usable_ = {};
  const Camera* camera = Camera::main();
  RaycastHit hit;
  if (IsDead() || !camera ||
      !Physics::Raycast(camera->transform().position(), camera->transform().forward(), hit, useDistance))
    return;
  // The tag must be on the object that was hit, while the item itself may sit on a parent of it.
  if (Object* target = hit.object(); target && target->CompareTag("Usable"))
    if (auto* item = target->GetComponentInParent<UsableItem>()) usable_ = item->Self<UsableItem>();
}

void FPSPlayer::ShowUseReticle() {
  Image* reticle = useReticle.Get();
  if (!reticle) return;
  const UsableItem* item = usable_.Get();
  // An item without a picture hides the reticle, yet the crosshair stays hidden too, since
  // ShowCrosshair asks only whether there is an item.
  const bool show = item && !item->Reticle().empty();
  if (show && reticle->sprite != item->Reticle()) reticle->sprite = item->Reticle();
  if (reticle->enabled() != show) reticle->SetEnabled(show);
}

void FPSPlayer::ShowCrosshair() {
  Object* crosshair = crosshairInstance.Get();
  if (!crosshair) return;
  const HeldWeapon* weapon = WeaponBehaviorComponent.Get();
  const bool show = !IsDead() && !zoomed && !usable_ && (!weapon || weapon->ShowsCrosshair());
  if (crosshair->activeSelf() != show) crosshair->SetActive(show);
}

void FPSPlayer::FadePain() {
  painLeft_ = std::max(0.0f, painLeft_ - Time::Delta());
  Image* flash = painFlash.Get();
  if (!flash) return;
  Color c = painColor;
  // With the default colour and time, 0.3 s left of 0.6 halves the alpha from 0.45 to 0.225.
  c.a *= painFadeTime > 0 ? painLeft_ / painFadeTime : 0;
  flash->color = c;
}

MM_REGISTER(FPSPlayer) {
  type.Order(order::kPlayer);
  type.Field("hitPoints", &FPSPlayer::hitPoints);
  type.Field("maximumHitPoints", &FPSPlayer::maximumHitPoints);
  type.Field("invulnerable", &FPSPlayer::invulnerable);
  type.Field("removePrefabRoot", &FPSPlayer::removePrefabRoot);
  type.Field("zoomed", &FPSPlayer::zoomed);
  // The field belongs to InputReceiver, so its pointer has the base class's type; the cast makes
  // it a member of FPSPlayer like the others.
  type.Field("restarting", static_cast<bool FPSPlayer::*>(&FPSPlayer::restarting));
  type.Field("WeaponBehaviorComponent", &FPSPlayer::WeaponBehaviorComponent);
  type.Field("crosshairObj", &FPSPlayer::crosshairObj);
  type.Field("crosshairInstance", &FPSPlayer::crosshairInstance);
  type.Field("painFlash", &FPSPlayer::painFlash);
  type.Field("painColor", &FPSPlayer::painColor);
  type.Field("painFadeTime", &FPSPlayer::painFadeTime);
  type.Field("hurtSound", &FPSPlayer::hurtSound);
  type.Field("deathFallTime", &FPSPlayer::deathFallTime);
  type.Field("useDistance", &FPSPlayer::useDistance);
  type.Field("useReticle", &FPSPlayer::useReticle);
  type.Op("ApplyDamage", &FPSPlayer::ApplyDamage);
  type.Op("HealPlayer", &FPSPlayer::HealPlayer);
  type.Op("UseItem", &FPSPlayer::UseItem);
}

}  // namespace mm
