#pragma once
// A weapon of the player's rig: its ammunition, firing, reload, kick, sprint pose and sounds. Shots are
// rays from the main camera, spread when not aimed through the sights; each hit pushes, damages, goes
// through the game's target rules and leaves its effects. The weapon fires in the physics step while
// fire is held, at its rate, one bullet a shot; it reloads by itself when the magazine is empty and
// reserve remains. Its ammunition at start comes from the level's bullet allowance, by mode.
#include <string>
#include <vector>

#include "game/body/held_weapon.h"
#include "game/state/typed_event.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/handle.h"
#include "platform/physics/physics.h"

namespace mm {

class Object;
class Animation;
class AudioSource;
class CameraKick;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class SmoothMouseLook;
struct TargetDown;
class WeaponEffects;

// Characters of the kit (enemy soldiers) stand on this layer; hits on it reach their CharacterDamage.
inline constexpr int kCharacterLayer = 13;
// Animals to bring down have their hit boxes on this layer; hits on it reach the operation
// "AnimalDamaged" of their animal. On other layers a hit goes to an operation "ApplyDamage", if any.
inline constexpr int kAnimalLayer = 14;
// Colliders that stop only the player (a range's firing line): shots and the sights pass them.
inline constexpr int kPlayerBoundsLayer = 16;
inline constexpr unsigned kShotLayers = ~(1u << kPlayerBoundsLayer);

// What one shot came to, told once all its pellets have struck, for the HUD to answer it.
struct ShotLanded {
  // A pellet struck something a shot should strike: a target, a creature to bring down.
  bool onTarget = false;
  // The shot brought a counted target down or killed something that pays.
  bool broughtDown = false;
  // Coins the shot paid.
  int coins = 0;
  // Where the first pellet on target struck.
  Vec3 point;
};

class WeaponBehavior : public HeldWeapon {
 public:
  static inline TypedEvent<ShotLanded> shotLanded;

  // ---- the weapon in the rig
  bool haveWeapon = false;
  int weaponNumber = 0;
  bool droppable = true;
  bool addsToTotalWeaps = true;
  bool dropWillDupe = false;
  // Thrown into the level when the weapon is dropped.
  TemplateRef weaponDropObj;
  // The visible model ("Mesh"); its animation plays the shot, the reload and "Neutral".
  Handle<Object> weaponMesh;
  Handle<Object> muzzleFlash;
  bool unarmed = false;
  // 0 for guns.
  float meleeSwingDelay = 0;

  // ---- aiming
  bool canZoom = true;
  // False for scoped weapons: the scope picture replaces the crosshair.
  bool showAimingCrosshair = true;
  float zoomFOV = 45;
  // The weapon's place before the main camera, in metres.
  Vec3 hipPosition{0.2f, -0.22f, 0.45f};
  Vec3 zoomPosition{0, -0.12f, 0.3f};

  // ---- ammunition
  int ammo = 0;
  int bulletsLeft = 30;
  int bulletsPerClip = 30;
  // Bullets a reload puts in; a number other than bulletsPerClip reloads one bullet a run.
  int bulletsToReload = 30;
  int bulletsReloaded = 0;
  // The kit's limit on reserve; the level's allowance is not held to it.
  int maxAmmo = 999;
  // Seconds for a whole magazine, or for each bullet of a bullet-by-bullet reload.
  float reloadTime = 2;

  // ---- firing
  // Shots per second while fire is held; a semi-automatic weapon fires once per press.
  float fireRate = 4;
  bool semiAuto = true;
  float damage = 25;
  // Impulse given to a body that uses gravity, N·s per projectile.
  float force = 2.5f;
  float range = 1000;
  int projectileCount = 1;
  // Half angle of the cone of shots in degrees at the hip; aimed through the sights it is zoomSpread times that.
  float shotSpread = 1.5f;
  float zoomSpread = 0.1f;
  // Degrees each shot lifts the view, and at most this much sideways either way.
  float kickUp = 1.5f;
  float kickSide = 0.5f;
  // The camera's short jolt per shot, as kick speeds (pitch, yaw, roll).
  Vec3 viewKick{-0.1f, 0, 0.05f};
  // The shot's light and flash stay this long, shrinking to half their size: long enough to be seen
  // at a glance, also at a low frame rate.
  float muzzleFlashTime = 0.12f;
  // A weapon brought out can fire this long after.
  float readyTime = 0.3f;

  // ---- sound
  AudioClipRef fireSnd;
  AudioClipRef reloadSnd;
  AudioClipRef noammoSnd;
  float fireVolume = 1;

  // ---- state
  bool canShoot = false;
  // Fire was released since the last empty click, so the next press may click again.
  bool cantFireState = true;
  bool shooting = false;
  bool PistolSprintAnim = false;
  bool sprintState = false;
  // Game time at which the weapon last went into or out of its sprint pose.
  float sprintSwitchTime = -1;
  // Flesh hits of the current shot; only the first plays its effect.
  int hitCount = 0;
  Handle<Object> crossHair1;
  RaycastHit hit1;
  // The rig's muzzle-flash colour under water; none while its alpha is 0.
  Color waterMuzzleFlashColor = Color::Clear();
  Color muzzleFlashColor{1, 0.85f, 0.55f, 1};

  // The sprint pose clip of this weapon.
  const char* SprintClipName() const { return PistolSprintAnim ? "PistolSprinting" : "RifleSprinting"; }
  // 0 with the weapon up, 1 lowered for running.
  float SprintPoseTime() const;
  bool BulletByBullet() const { return bulletsToReload != bulletsPerClip; }
  bool Reloading() const { return reloading_; }

  // One shot now, whatever the trigger: the physics step fires this way while fire is held and the
  // weapon is ready.
  void Fire();
  // One hit of a shot along `direction`: push and damage, the game's target rules, then the effects.
  void HitObject(const RaycastHit& hit, Vec3 direction);
  // The timed reload; it first leaves the scope view.
  Routine Reload();
  void StartReload();
  void StopReload();
  WeaponEffects* Effects() const;

  bool AllowsZoom() const override;
  bool ShowsCrosshair() const override { return !unarmed && showAimingCrosshair; }
  float ZoomFieldOfView() const override { return zoomFOV; }
  Vec3 ViewPosition(bool zoomed) const override { return zoomed ? zoomPosition : hipPosition; }

  void OnEnable() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDisable() override;

 private:
  void FindPlayer();
  void TakeAllowance();
  void TintCrosshair();
  void UpdateReadiness(bool fireHeld);
  void HandleEmpty(bool fireHeld);
  void HandleFire(bool fireHeld);
  void Shoot(Vec3 origin, Vec3 forward, Quat aim);
  void TargetFell(const TargetDown& down);
  void Kick();
  void PushAndDamage(const RaycastHit& hit, Vec3 direction) const;
  void PlayEffects(const RaycastHit& hit);
  void ShowFlash();
  void SetFlash(bool on);
  void FadeFlash();
  void FollowSprint();
  void PlayOnRig(const AudioClipRef& clip, float volume) const;
  void PlayMeshClip(const std::string& name) const;
  Animation* SprintAnimation() const;
  bool Lowered() const { return SprintPoseTime() >= 0.35f; }

  Handle<FPSPlayer> player_;
  Handle<InputControl> input_;
  Handle<Ironsights> sights_;
  Handle<FPSRigidBodyWalker> walker_;
  Handle<SmoothMouseLook> look_;
  Handle<CameraKick> kick_;
  Handle<WeaponEffects> effects_;
  Handle<AudioSource> shotSource_;
  Handle<AudioSource> reloadSource_;
  std::vector<Handle<Component>> flashParts_;
  RoutineId reload_;
  bool reloading_ = false;
  float cooldown_ = 0;
  float readyAt_ = 0;
  float flashLeft_ = 0;
  bool triggerUp_ = true;
  // Fire was held at the end of a frame and no physics step has seen it held yet.
  bool firePressSeen_ = false;
  bool stepSawFire_ = false;
  // Counted targets down since this weapon's last shot began.
  int downInShot_ = 0;
};

}  // namespace mm
