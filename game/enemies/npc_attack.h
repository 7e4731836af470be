#pragma once
// A soldier's rifle: one shot at the player at a time. Every shot first turns the HUD's damage arrow
// towards the shooter, hit or miss; it hits with a chance that holds at `accuracy` up to `sureDistance`
// and falls to nothing at `maxDistance`, and only with a clear line to the player. A hit hurts through
// the player's own damage; a miss strikes the ground or cover beside the player.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/handle.h"

namespace mm {

class Object;
class AudioSource;
class FPSPlayer;
class WeaponEffects;

class NPCAttack : public Component {
 public:
  // Chance (0..1) that a shot within sureDistance hits.
  float accuracy = 0.6f;
  float sureDistance = 6;
  float maxDistance = 70;
  float damage = 8;
  AudioClipRef fireSnd;
  float fireVolume = 1;
  // Shown for flashTime on each shot; its position is where shots leave the barrel.
  Handle<Object> muzzleFlash;
  float flashTime = 0.06f;
  int shotsFired = 0;
  int shotsHit = 0;

  // The chance that a shot from `distance` metres hits, before the line of sight.
  float HitChance(float distance) const;
  void FireOneShot();
  // Where shots leave from: the muzzle, or the soldier's eyes without one.
  Vec3 Muzzle() const;
  // Nothing solid between the two points (characters and animals do not count); the player is no
  // obstacle.
  static bool ClearLine(Vec3 from, Vec3 to);

  void OnStart() override;
  void OnFrame() override;

 private:
  void Miss(Vec3 from, Vec3 eyes);
  void ShowFlash();
  void ShowFlashParts(bool on);

  Handle<FPSPlayer> player_;
  Handle<AudioSource> voice_;
  Handle<WeaponEffects> effects_;
  std::vector<Handle<Component>> flashParts_;
  float flashLeft_ = 0;
};

}  // namespace mm
