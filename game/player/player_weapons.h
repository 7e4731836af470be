#pragma once
// The player's weapon inventory on the weapon rig that follows the main camera. It holds every weapon
// object of the player in one order: the empty hands, then the pistols, the snipers and the rifles, each
// category by number, so the weapon bought in the shop (a category and a number) is one entry. It
// keeps only the weapon in hand active, changes weapons on request with sound and a lowering of the
// weapon, drops them (also when the player dies) and tells the kit which weapon is in hand.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/handle.h"

namespace mm {

class Object;
class Animation;
class AudioSource;
class CameraKick;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class WeaponBehavior;

class PlayerWeapons : public Component {
 public:
  static constexpr float kSwitchLock = 0.87f;
  static constexpr float kSprintSwitchLock = 0.44f;
  // Input is ignored this long after the level is loaded, and the first selection is silent.
  static constexpr float kStartQuiet = 2;

  Handle<InputControl> InputComponent;
  Handle<FPSRigidBodyWalker> FPSWalkerComponent;
  Handle<FPSPlayer> FPSPlayerComponent;
  Handle<WeaponBehavior> CurrentWeaponBehaviorComponent;
  Handle<Ironsights> IronsightsComponent;
  Handle<CameraKick> CameraKickComponent;
  Handle<Animation> WeaponMeshAnimationComponent;
  Handle<Animation> WeaponObjAnimationComponent;
  Handle<Animation> CurWeaponObjAnimationComponent;
  Handle<Animation> CameraAnimationComponent;
  int firstWeapon = 0;
  int backupWeapon = 1;
  int maxWeapons = 10;
  int totalWeapons = 0;
  int currentWeapon = 0;
  std::vector<Handle<Object>> weaponOrder;
  // When the scene leaves it empty, the player that the main camera's CameraKick follows.
  Handle<Object> playerObj;
  TemplateRef ammoGuiObj;
  Handle<Object> ammoGuiObjInstance;
  Color waterMuzzleFlashColor = Color::Clear();
  float switchTime = 0;
  float sprintSwitchTime = 0;
  bool switching = false;
  bool sprintSwitching = false;
  bool dropWeapon = false;
  bool deadDropped = false;
  AudioClipRef changesnd;
  bool audioPaused = false;
  std::vector<Handle<AudioSource>> aSources;
  Handle<AudioSource> aSource;

  void DropWeapon(int weapon);
  Routine SelectWeapon(int index);
  void UpdateTotalWeapons();
  // Weapons in the player's hands to choose from, the empty hands not counted.
  int WeaponsCarried() const;

  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  WeaponBehavior* WeaponAt(int index) const;
  bool Held(int index) const;
  int LastIndex() const { return static_cast<int>(weaponOrder.size()) - 1; }
  bool InputAllowed() const;
  void TakeInput();
  void ChooseDirectly(const InputControl& input);
  int PreviousCandidate() const;
  int NextCandidate() const;
  bool Candidate(int i) const;
  void Select(int index);
  void ThrowDropped(const WeaponBehavior& weapon, float force);
  void PauseWithGame();
  Vec3 PlayerForward() const;
  void LeaveWeaponInHand(bool quiet);
  void TakeUp(Object& weapon, bool quiet, bool runPose);
  void PutAway(Object& weapon);

  Handle<Object> mainCamera_;
};

}  // namespace mm
