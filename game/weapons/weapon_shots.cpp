// The weapon's physics step: the crosshair's tint, the empty click, firing and what each hit does.
#include <algorithm>
#include <cmath>

#include "game/body/camera_kick.h"
#include "game/body/fps_player.h"
#include "game/body/fps_rigid_body_walker.h"
#include "game/body/input_control.h"
#include "game/body/smooth_mouse_look.h"
#include "game/state/level_session.h"
#include "game/state/settings.h"
#include "game/weapons/character_damage.h"
#include "game/weapons/gunfire_noise.h"
#include "game/weapons/hit_flinch.h"
#include "game/weapons/target_rules.h"
#include "game/weapons/weapon_behavior.h"
#include "game/weapons/weapon_effects.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace mm {
namespace {

constexpr float kCrosshairRay = 2000;

[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { WeaponBehavior::shotLanded.Clear(); });

// What a shot should strike: bottles, steel plates, and creatures on the animal and character layers
// other than the spared animals.
bool CountsAsHit(const Object* target) {
  if (!target || target->CompareTag("Animal")) return false;
  return target->CompareTag("Bottle") || target->CompareTag("Metal") || target->layer() == kAnimalLayer ||
         target->layer() == kCharacterLayer;
}

// Hands damage to the nearest object at or above `hit` with a component that takes it through
// `operation` (an animal's life, a breakable object); that object, or null.
Object* SendDamageUpwards(Object& hit, std::string_view operation, float damage) {
  for (Transform* t = &hit.transform(); t; t = t->parent())
    for (const auto& c : t->object().components())
      if (const OpInfo* op = c->IsRemoved() ? nullptr : c->type().FindOp(operation)) {
        op->call(*c, Value(damage));
        return &t->object();
      }
  return nullptr;
}

}  // namespace

void WeaponBehavior::OnPhysicsStep() {
  TintCrosshair();
  const InputControl* input = input_.Get();
  const FPSPlayer* player = player_.Get();
  if (unarmed || !input || !player) return;
  cooldown_ = std::max(0.0f, cooldown_ - Time::Delta());
  if (Time::Scale() <= 0 || Time::Delta() <= 0 || player->hitPoints < 1) return;
  // A press too short to span a physics step still counts once.
  const bool fireHeld = input->fireHold || firePressSeen_;
  firePressSeen_ = false;
  stepSawFire_ = stepSawFire_ || input->fireHold;
  UpdateReadiness(fireHeld);
  HandleEmpty(fireHeld);
  HandleFire(fireHeld);
  const FPSRigidBodyWalker* walker = walker_.Get();
  const bool hidden = walker && walker->hideWeapon;
  if (bulletsLeft <= 0 && ammo > 0 && !reloading_ && cooldown_ <= 0 && !Lowered() && !hidden) StartReload();
}

// Ready when brought out, not reloading, the last shot's time over and, for a semi-automatic weapon,
// fire let go since that shot: the press that fired the last bullet does not also click.
void WeaponBehavior::UpdateReadiness(bool fireHeld) {
  if (!fireHeld) {
    shooting = false;
    triggerUp_ = true;
  } else if (reloading_ && BulletByBullet() && bulletsLeft > 0) {
    // A shell reload gives way to the next shot.
    StopReload();
  }
  const FPSRigidBodyWalker* walker = walker_.Get();
  canShoot = !reloading_ && Time::Now() >= readyAt_ && !(walker && walker->hideWeapon) && cooldown_ <= 0 &&
             (!semiAuto || triggerUp_);
}

void WeaponBehavior::TintCrosshair() {
  const Camera* camera = Camera::main();
  if (!camera) return;
  const Transform& view = camera->transform();
  if (!Physics::Raycast(view.position(), view.forward(), hit1, kCrosshairRay, kShotLayers)) return;
  FPSPlayer* player = player_.Get();
  const Object* hit = hit1.object();
  if (!crossHair1 || !player || !hit) return;
  player->SetCrosshairColor(hit->CompareTag("NoHitMark") || hit->CompareTag("Flesh") ? Settings::HitColor()
                                                                                  : Settings::RestColor());
}

void WeaponBehavior::HandleEmpty(bool fireHeld) {
  if (!fireHeld) {
    cantFireState = true;
    return;
  }
  if (!cantFireState || !canShoot || bulletsLeft > 0 || ammo > 0 || Lowered()) return;
  PlayOnRig(noammoSnd, 1);
  shooting = false;
  cantFireState = false;
  LevelSession::OutOfBullets();
}

void WeaponBehavior::HandleFire(bool fireHeld) {
  if (!fireHeld || !canShoot || Lowered() || bulletsLeft <= 0) return;
  triggerUp_ = false;
  Fire();
}

void WeaponBehavior::Fire() {
  const Camera* camera = Camera::main();
  if (!camera) return;
  bulletsLeft -= 1;
  LevelSession::ShotFired();
  shooting = true;
  hitCount = 0;
  cooldown_ += fireRate > 0 ? 1 / fireRate : 0;
  const Transform& view = camera->transform();
  GunfireNoise::Shot(view.position(), Time::Now());
  Shoot(view.position(), view.forward(), view.rotation());
  // The last bullet decides a bullet challenge on the shot, not at the clock.
  if (bulletsLeft <= 0 && ammo <= 0) LevelSession::LastBulletSpent();
  Kick();
  ShowFlash();
  PlayOnRig(fireSnd, fireVolume);
  PlayMeshClip("Fire");
}

void WeaponBehavior::Shoot(Vec3 origin, Vec3 forward, Quat aim) {
  const FPSPlayer* player = player_.Get();
  const float spread = shotSpread * (player && player->zoomed ? zoomSpread : 1.0f);
  const float reach = std::tan(spread * kDeg2Rad);
  downInShot_ = 0;
  const int coinsBefore = LevelSession::CoinsEarned();
  ShotLanded landed;
  for (int i = 0; i < projectileCount; ++i) {
    const Vec2 off = Random::Global().InsideUnitCircle() * reach;
    const Vec3 direction = spread > 0 ? (aim * Vec3{off.x, off.y, 1}).Normalized() : forward;
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit, range, kShotLayers)) {
      GunfireNoise::Passed(origin + direction * range);
      continue;
    }
    GunfireNoise::Passed(hit.point);
    if (!landed.onTarget && CountsAsHit(hit.object())) {
      landed.onTarget = true;
      landed.point = hit.point;
    }
    HitObject(hit, direction);
  }
  // A spread shot is one shot: on target when any of its pellets is.
  if (landed.onTarget) LevelSession::ShotOnTarget();
  landed.coins = LevelSession::CoinsEarned() - coinsBefore;
  landed.broughtDown = downInShot_ > 0 || landed.coins > 0;
  shotLanded.Raise(landed);
}

void WeaponBehavior::TargetFell(const TargetDown&) { ++downInShot_; }

void WeaponBehavior::HitObject(const RaycastHit& hit, Vec3 direction) {
  if (!hit.object()) return;
  PushAndDamage(hit, direction);
  ApplyTargetRules(*this, hit);
  PlayEffects(hit);
}

void WeaponBehavior::PushAndDamage(const RaycastHit& hit, Vec3 direction) const {
  if (Rigidbody* body = hit.rigidbody(); body && body->useGravity && !body->isKinematic)
    body->AddForceAtPosition(direction * force, hit.point, ForceMode::Impulse);
  Object& target = *hit.object();
  if (target.layer() == kCharacterLayer) {
    auto* character = target.GetComponentInParent<CharacterDamage>();
    if (!character) return;
    character->ApplyDamage(damage);
    if (!character->IsDead()) HitFlinch::Flinch(character->object(), direction);
    return;
  }
  const bool animal = target.layer() == kAnimalLayer;
  Object* struck = SendDamageUpwards(target, animal ? "AnimalDamaged" : "ApplyDamage", damage);
  if (struck && animal) HitFlinch::Flinch(*struck, direction);
}

void WeaponBehavior::PlayEffects(const RaycastHit& hit) {
  WeaponEffects* effects = effects_.Get();
  const Object* target = hit.object();
  if (!effects || !target) return;
  if (target->CompareTag("Flesh")) {
    // One burst of blood per shot, however many pellets struck.
    if (++hitCount < 2) effects->ImpactEffects(*target, hit.point, hit.normal);
    return;
  }
  effects->ImpactEffects(*target, hit.point, hit.normal);
  effects->BulletMark(*target, hit.point, hit.normal);
}

void WeaponBehavior::Kick() {
  if (SmoothMouseLook* look = look_.Get()) {
    look->recoilY += kickUp;
    look->recoilX += Random::Global().Range(-kickSide, kickSide);
  }
  if (CameraKick* kick = kick_.Get()) kick->Kick(viewKick);
}

void WeaponBehavior::ShowFlash() {
  Object* flash = muzzleFlash.Get();
  if (!flash) return;
  SetFlash(true);
  flash->transform().SetLocalScale(Vec3::One());
  flash->transform().SetLocalRotation(Quat::Euler(0, 0, Random::Looks().Range(0.0f, 360.0f)));
  if (auto* light = flash->GetComponentInChildren<Light>())
    light->color = waterMuzzleFlashColor.a > 0 ? waterMuzzleFlashColor : muzzleFlashColor;
  flashLeft_ = muzzleFlashTime;
}

}  // namespace mm
