/*
 * Readies a weapon when it is brought out and runs what lasts longer than a shot: the reload, the
 * sprint pose and the fading flash. OnStart finds the player's parts through the main camera and
 * keeps handles, which are checked for null where they are used. The physics step in
 * weapon_shots.cpp spends bulletsLeft and starts the reload, which refills it from ammo after a
 * wait; reloading_ and the pose's time hold fire back meanwhile. OnDisable ends what would outlast
 * the weapon: the subscription, the reload and the flash.
 */
#include "game/weapons/weapon_behavior.h"

#include <algorithm>
#include <optional>

#include "game/body/camera_kick.h"
#include "game/body/fps_player.h"
#include "game/body/fps_rigid_body_walker.h"
#include "game/body/input_control.h"
#include "game/body/ironsights.h"
#include "game/body/smooth_mouse_look.h"
#include "game/state/event_manager.h"
#include "game/state/level_session.h"
#include "game/weapons/weapon_effects.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"

namespace mm {
namespace {

// The first magazine of a bullet-mode level, whatever the weapon holds.
constexpr float kSprintPoseSpeed = 1.5f;

}  // namespace

// A missing or disabled clip reads as 0, the weapon up. Lowered() compares this with 0.35 to hold
// back shots, the empty click and the automatic reload.
float WeaponBehavior::SprintPoseTime() const {
  Animation* anim = SprintAnimation();
  const AnimationState* pose = anim ? (*anim)[SprintClipName()] : nullptr;
  return pose && pose->enabled ? Clamp01(pose->normalizedTime()) : 0.0f;
}

// The sprint clips are on the weapon's own object; the shot and reload clips are on weaponMesh.
Animation* WeaponBehavior::SprintAnimation() const { return object().GetComponent<Animation>(); }

WeaponEffects* WeaponBehavior::Effects() const { return effects_.Get(); }

void WeaponBehavior::OnEnable() {
  LevelSession::targetDown.Subscribe(*this, &WeaponBehavior::TargetFell);
  readyAt_ = Time::Now() + readyTime;
  cooldown_ = 0;
  const InputControl* input = input_.Get();
  // Fire already held as the weapon comes out does not count as a press, so a semi-automatic
  // weapon waits for a release. Until FindPlayer has run there is no input to ask, and the trigger
  // counts as up.
  triggerUp_ = !(input && input->fireHold);
}

void WeaponBehavior::OnStart() {
  FindPlayer();
  // Clamped before TakeAllowance, which leaves the magazine as it is when the level sets no limit:
  // 40 bullets in a 30-bullet magazine become 30.
  if (!unarmed) bulletsLeft = Clamp(bulletsLeft, 0, bulletsPerClip);
  TakeAllowance();
  // The flash's parts (its shapes and light) are switched, not its object: switching an object on costs
  // the engine more.
  if (Object* flash = muzzleFlash.Get())
    for (auto* part : flash->GetComponentsInChildren<Component>(true)) flashParts_.push_back(part->Self());
  SetFlash(false);
}

void WeaponBehavior::SetFlash(bool on) {
  for (const auto& part : flashParts_)
    if (Component* c = part.Get()) c->SetEnabled(on);
}

// The sights say whether a reload is under way: they hold the view out of zoom until it is over.
bool WeaponBehavior::AllowsZoom() const {
  const Ironsights* sights = sights_.Get();
  return !unarmed && canZoom && !(sights && sights->reloading);
}

// The way to the player leads through the CameraKick on the main camera's object. If a link is
// missing the handles stay empty, and without input or player the physics step never gets to
// firing.
void WeaponBehavior::FindPlayer() {
  if (Camera* camera = Camera::main()) {
    if (auto* kick = camera->object().GetComponent<CameraKick>()) {
      kick_ = kick->Self<CameraKick>();
      if (Object* player = kick->playerObj.Get()) {
        player_ = player->GetHandle<FPSPlayer>();
        input_ = player->GetHandle<InputControl>();
        sights_ = player->GetHandle<Ironsights>();
        walker_ = player->GetHandle<FPSRigidBodyWalker>();
      }
    }
    if (auto* look = camera->object().GetComponentInParent<SmoothMouseLook>()) look_ = look->Self<SmoothMouseLook>();
  }
  if (auto* effects = FindComponent<WeaponEffects>()) effects_ = effects->Self<WeaponEffects>();
  // The rig's first source fires, its second reloads (the rig pauses that one with the game).
  const Transform* rig = transform().parent();
  auto sources = (rig ? rig->object() : object()).GetComponents<AudioSource>();
  if (!sources.empty()) shotSource_ = sources[0]->Self<AudioSource>();
  if (sources.size() > 1) reloadSource_ = sources[1]->Self<AudioSource>();
}

void WeaponBehavior::TakeAllowance() {
  Object* crosshair = Find("Crosshair(Clone)");
  crossHair1 = crosshair ? crosshair->Self() : Handle<Object>();
  const int n = LevelSession::BulletsAllowed();
  // With a limit the allowance is split: 10 bullets and a limit of 6 load 6 and leave 4 in
  // reserve, while 4 bullets load 4 and leave none. Without one the whole allowance is reserve, on
  // top of the loaded magazine.
  if (const std::optional<int> limit = LevelSession::MagazineLimit()) {
    bulletsLeft = std::min(n, *limit);
    ammo = n - bulletsLeft;
  } else {
    ammo = n;
  }
}

void WeaponBehavior::OnFrame() {
  if (flashLeft_ > 0) FadeFlash();
  FollowSprint();
}

void WeaponBehavior::FadeFlash() {
  flashLeft_ -= Time::Delta();
  Object* flash = muzzleFlash.Get();
  if (flashLeft_ <= 0) {
    SetFlash(false);
    if (flash) flash->transform().SetLocalScale(Vec3::One());
    return;
  }
  // The scale falls from 1 to 0.5: with 0.06 s of 0.12 s left, the fraction is 0.5 and the scale
  // 0.75.
  const float left = muzzleFlashTime > 0 ? flashLeft_ / muzzleFlashTime : 0.0f;
  if (flash) flash->transform().SetLocalScale(Vec3::One() * (0.5f + 0.5f * left));
}

// Keeps a press that begins and ends between two physics steps: firePressSeen_ stays set until the
// next step uses it up. stepSawFire_ stops a press that a step has already seen from being noted
// again, which would count as fire held for one more step after the release.
void WeaponBehavior::OnLateFrame() {
  const InputControl* input = input_.Get();
  const bool held = input && input->fireHold;
  if (held && !stepSawFire_) firePressSeen_ = true;
  if (!held) stepSawFire_ = false;
}

// Lowers the weapon into its pose while running and raises it after; a switch under way moves the pose
// itself.
void WeaponBehavior::FollowSprint() {
  const Ironsights* sights = sights_.Get();
  if (unarmed || (sights && sights->switchMove != 0)) return;
  Animation* anim = SprintAnimation();
  AnimationState* pose = anim ? (*anim)[SprintClipName()] : nullptr;
  if (!pose) return;
  const FPSRigidBodyWalker* walker = walker_.Get();
  // A reload keeps the weapon up even when the player starts to run during it.
  const bool sprinting = walker && walker->sprintActive && !reloading_;
  if (sprinting != sprintState) {
    sprintState = sprinting;
    sprintSwitchTime = Time::Now();
  }
  // A negative speed plays the same clip backwards, so a half-lowered weapon turns back from where
  // it is.
  const float speed = sprinting ? kSprintPoseSpeed : -kSprintPoseSpeed;
  if (pose->enabled && pose->speed == speed) return;
  // Time past either end is cut off, so a change of direction shows at once: at 1.4 s in a 1 s
  // clip, raising starts from 1 s.
  pose->time = Clamp(pose->time, 0.0f, pose->length());
  pose->speed = speed;
  anim->Play(SprintClipName());
}

void WeaponBehavior::StartReload() {
  if (reloading_) return;
  reloading_ = true;
  // A run with nothing to do ends inside StartRoutine.
  const RoutineId id = StartRoutine(Reload());
  // A run that has already ended has cleared reload_ itself; storing its id now would leave a
  // finished routine there.
  if (reloading_) reload_ = id;
}

// The stopped routine never reaches its own clean-up, so the flags are cleared here. Bullets move
// only after the wait, so a run cut short moves none, and shells already loaded stay in.
void WeaponBehavior::StopReload() {
  if (reload_) StopRoutine(reload_);
  reload_ = {};
  reloading_ = false;
  if (Ironsights* sights = sights_.Get()) sights->reloading = false;
}

Routine WeaponBehavior::Reload() {
  reloading_ = true;
  for (;;) {
    // Each run first leaves the scope view, also when it then has nothing to do.
    EventManager::ZoomReleased.Raise();
    const FPSRigidBodyWalker* walker = walker_.Get();
    // Checked before each bullet of a bullet-by-bullet reload, which so ends on a full magazine,
    // an empty reserve, a hidden weapon or a sprint. A sprint begun during the wait does not cut
    // that run short.
    if (ammo <= 0 || bulletsLeft >= bulletsPerClip || (walker && (walker->hideWeapon || walker->sprintActive))) break;
    if (Ironsights* sights = sights_.Get()) sights->reloading = true;
    PlayMeshClip("Reload");
    if (AudioSource* source = reloadSource_.Get(); source && reloadSnd) {
      source->clip = reloadSnd;
      source->Play();
    }
    co_await Wait(reloadTime);
    const int room = bulletsPerClip - bulletsLeft;
    // Never more than the reserve holds: with 12 of 30 loaded and 10 in reserve, room is 18 and 10
    // move, leaving 22 loaded. Both counts are read after the wait, so a change made during it is
    // respected.
    const int moved = std::min(BulletByBullet() ? 1 : room, std::min(ammo, room));
    bulletsLeft += moved;
    ammo -= moved;
    bulletsReloaded += moved;
    if (!BulletByBullet()) break;
  }
  bulletsReloaded = 0;
  reloading_ = false;
  reload_ = {};
  if (Ironsights* sights = sights_.Get()) sights->reloading = false;
}

void WeaponBehavior::OnDisable() {
  LevelSession::targetDown.Unsubscribe(*this);
  // The sights belong to the player, not to this weapon; left marked as reloading, they would also
  // keep the next weapon from zooming.
  if (reloading_) StopReload();
  shooting = false;
  // The fade runs in OnFrame, so the flash is put out here rather than left to it. ShowFlash sets
  // the scale back to full at the next shot.
  flashLeft_ = 0;
  SetFlash(false);
}

void WeaponBehavior::PlayOnRig(const AudioClipRef& clip, float volume) const {
  if (AudioSource* source = shotSource_.Get(); source && clip) source->PlayOneShot(clip, volume);
}

void WeaponBehavior::PlayMeshClip(const std::string& name) const {
  Object* mesh = weaponMesh.Get();
  Animation* anim = mesh ? mesh->GetComponent<Animation>() : nullptr;
  // A model without the clip just does not move; the reload lasts reloadTime either way.
  if (!anim || !(*anim)[name]) return;
  // Rewound first, so a shot fired while the last one's clip still plays starts it from the
  // beginning.
  anim->Rewind(name);
  anim->Play(name);
}

// Ties each field to the name it is looked up by; a few also give their range and unit. hit1 and
// the private state are left out.
MM_REGISTER(WeaponBehavior) {
  type.Field("haveWeapon", &WeaponBehavior::haveWeapon);
  type.Field("weaponNumber", &WeaponBehavior::weaponNumber);
  type.Field("droppable", &WeaponBehavior::droppable);
  type.Field("addsToTotalWeaps", &WeaponBehavior::addsToTotalWeaps);
  type.Field("dropWillDupe", &WeaponBehavior::dropWillDupe);
  type.Field("weaponDropObj", &WeaponBehavior::weaponDropObj);
  type.Field("weaponMesh", &WeaponBehavior::weaponMesh);
  type.Field("muzzleFlash", &WeaponBehavior::muzzleFlash);
  type.Field("unarmed", &WeaponBehavior::unarmed);
  type.Field("meleeSwingDelay", &WeaponBehavior::meleeSwingDelay);
  type.Field("canZoom", &WeaponBehavior::canZoom);
  type.Field("showAimingCrosshair", &WeaponBehavior::showAimingCrosshair);
  type.Field("zoomFOV", &WeaponBehavior::zoomFOV);
  type.Field("hipPosition", &WeaponBehavior::hipPosition);
  type.Field("zoomPosition", &WeaponBehavior::zoomPosition);
  type.Field("ammo", &WeaponBehavior::ammo);
  type.Field("bulletsLeft", &WeaponBehavior::bulletsLeft);
  type.Field("bulletsPerClip", &WeaponBehavior::bulletsPerClip);
  type.Field("bulletsToReload", &WeaponBehavior::bulletsToReload);
  type.Field("bulletsReloaded", &WeaponBehavior::bulletsReloaded);
  type.Field("maxAmmo", &WeaponBehavior::maxAmmo);
  type.Field("reloadTime", &WeaponBehavior::reloadTime, {0, 60, "s"});
  // Fire adds 1 / fireRate seconds of cooldown, 0.25 s at 4. At 0 an automatic weapon still fires
  // at most once a physics step.
  type.Field("fireRate", &WeaponBehavior::fireRate, {0, 100, "shots a second (0: no wait between shots)"});
  type.Field("semiAuto", &WeaponBehavior::semiAuto);
  // Each pellet that strikes deals this in full: 8 pellets of 25 can deal 200 in one shot.
  type.Field("damage", &WeaponBehavior::damage, {0, 10000, "hit points a pellet"});
  type.Field("force", &WeaponBehavior::force, {0, 1000, "N s, the push of a pellet"});
  type.Field("range", &WeaponBehavior::range, {0, 100000, "m"});
  type.Field("projectileCount", &WeaponBehavior::projectileCount, {1, 64, "pellets a shot"});
  type.Field("shotSpread", &WeaponBehavior::shotSpread, {0, 45, "degrees"});
  // A factor on shotSpread, not an angle: 1.5 degrees at 0.1 gives 0.15 degrees when zoomed.
  type.Field("zoomSpread", &WeaponBehavior::zoomSpread);
  type.Field("kickUp", &WeaponBehavior::kickUp);
  type.Field("kickSide", &WeaponBehavior::kickSide);
  type.Field("viewKick", &WeaponBehavior::viewKick);
  type.Field("muzzleFlashTime", &WeaponBehavior::muzzleFlashTime);
  type.Field("readyTime", &WeaponBehavior::readyTime);
  type.Field("fireSnd", &WeaponBehavior::fireSnd);
  type.Field("reloadSnd", &WeaponBehavior::reloadSnd);
  type.Field("noammoSnd", &WeaponBehavior::noammoSnd);
  type.Field("fireVolume", &WeaponBehavior::fireVolume);
  type.Field("canShoot", &WeaponBehavior::canShoot);
  type.Field("cantFireState", &WeaponBehavior::cantFireState);
  type.Field("shooting", &WeaponBehavior::shooting);
  type.Field("PistolSprintAnim", &WeaponBehavior::PistolSprintAnim);
  type.Field("sprintState", &WeaponBehavior::sprintState);
  type.Field("sprintSwitchTime", &WeaponBehavior::sprintSwitchTime);
  type.Field("hitCount", &WeaponBehavior::hitCount);
  type.Field("crossHair1", &WeaponBehavior::crossHair1);
  type.Field("waterMuzzleFlashColor", &WeaponBehavior::waterMuzzleFlashColor);
  type.Field("muzzleFlashColor", &WeaponBehavior::muzzleFlashColor);
}

}  // namespace mm
