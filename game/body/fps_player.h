#pragma once
// The player: health, damage and healing, death, whether the view is zoomed, and the crosshair. Its
// start sets the time scale to 1; the game screen's start, which freezes the level, comes after it.
#include <vector>

#include "game/body/input_control.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/handle.h"

namespace mm {

class Object;
class Image;
class AudioSource;
class SmoothMouseLook;
class HeldWeapon;
class UsableItem;

class FPSPlayer : public InputReceiver {
 public:
  float hitPoints = 100;
  float maximumHitPoints = 100;
  bool invulnerable = false;
  // True: the player leaves its root object on start, and a player without a parent is where it belongs.
  bool removePrefabRoot = false;
  bool zoomed = false;
  Handle<HeldWeapon> WeaponBehaviorComponent;
  // Copied on start into an object named "Crosshair(Clone)": a canvas with the crosshair's images.
  TemplateRef crosshairObj;
  Handle<Object> crosshairInstance;
  // A screen-wide image that flashes when the player is hurt, fading over painFadeTime.
  Handle<Image> painFlash;
  Color painColor{0.75f, 0, 0, 0.45f};
  float painFadeTime = 0.6f;
  AudioClipRef hurtSound;
  // How long the view takes to sink to the ground once the player has died.
  float deathFallTime = 0.8f;
  // How far the player reaches to use an object tagged "Usable", from the eyes.
  float useDistance = 2.5f;
  // Takes the crosshair's place, with the item's picture, while a usable item is in reach.
  Handle<Image> useReticle;

  bool IsDead() const { return hitPoints < 1; }
  // 0 while alive, rising to 1 as the view sinks after death.
  float DeathFall() const;
  // Damage is ignored while invulnerable or already dead.
  void ApplyDamage(float damage);
  // Up to the maximum; the dead are not healed.
  void HealPlayer(float amount);
  void SetCrosshairColor(Color color);
  // The usable item aimed at within reach, or null.
  UsableItem* UsableInSight() const;
  // Uses the item aimed at, as the use button does.
  void UseItem();

  void OnStart() override;
  void OnFrame() override;

 private:
  void MakeCrosshair();
  void Die();
  bool CanZoom() const;
  void ShowCrosshair();
  void FadePain();
  void LookForUsable();
  void ShowUseReticle();

  Handle<InputControl> input_;
  Handle<SmoothMouseLook> look_;
  Handle<AudioSource> voice_;
  std::vector<Handle<Image>> crosshairImages_;
  float painLeft_ = 0;
  float deathStart_ = -1;
  Handle<UsableItem> usable_;
  bool useHeld_ = false;
};

}  // namespace mm
