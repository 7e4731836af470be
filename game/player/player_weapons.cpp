/*
 * Manages the weapons on the player's rig: weaponOrder lists them, index 0 is the empty hands, and
 * haveWeapon on each tells whether the player owns it. OnEnable marks the chosen weapon as owned,
 * then OnStart gathers the components and selects it. OnFrame passes input on when no lock forbids
 * it. A change of weapon runs through the routine SelectWeapon, which lowers the old weapon,
 * waits, then activates the new one and puts the others away. A drop first clears ownership and
 * recounts; the replacement is then chosen either in DropWeapon or by a later TakeInput.
 * OnLateFrame lays the rig on the camera.
 */
#include "game/player/player_weapons.h"

#include <algorithm>
#include <string>

#include "game/body/camera_kick.h"
#include "game/body/fps_player.h"
#include "game/body/fps_rigid_body_walker.h"
#include "game/body/input_control.h"
#include "game/body/ironsights.h"
#include "game/state/constants.h"
#include "game/state/execution_order.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace mm {
namespace {

// Given to Ironsights::switchMove while a weapon is being changed; TakeUp sets it back to 0. A
// weapon with a melee swing delay gets the larger value below.
constexpr float kSwitchLower = -0.4f;
constexpr float kMeleeSwitchLower = -1.2f;
constexpr float kSwitchWait = 0.2f;
constexpr float kCameraSwitchFade = 0.35f;
// Far shorter than a frame, so a cross-fade with it amounts to a jump into the pose.
constexpr float kPoseFade = 0.00025f;
constexpr float kPoseSpeed = 1.5f;
constexpr float kDropTorque = 7;

// True for the first moments after the scene loads. Input is refused then, and a selection runs
// without sound, lowering or wait.
bool Quiet() { return Time::SinceSceneLoad() <= PlayerWeapons::kStartQuiet; }

const char* GunTypeLogName(GunType type) {
  switch (type) {
    case GunType::Pistol: return "pistol";
    case GunType::Rifle: return "Rifle";
    case GunType::Sniper: return "sniper";
  }
  return "";
}

// The sprint pose clip of a weapon object: its animation and the clip's state, when it has them.
struct SprintPose {
  Animation* anim = nullptr;
  AnimationState* state = nullptr;
  std::string name;
};

// A state that is not null implies an animation that is not null, so callers may test the state
// alone before using both. The state stays null when the object lacks a WeaponBehavior or an
// Animation.
SprintPose PoseOf(Object& weapon) {
  SprintPose pose;
  const auto* behavior = weapon.GetComponent<WeaponBehavior>();
  pose.anim = weapon.GetComponent<Animation>();
  if (!behavior || !pose.anim) return pose;
  pose.name = behavior->SprintClipName();
  pose.state = (*pose.anim)[pose.name];
  return pose;
}

// The weapon lowered all the way, as it is while running.
void PoseAtEnd(SprintPose& pose) {
  if (!pose.state) return;
  // Play comes before the time is set, so that the end position is the last thing applied.
  if (!pose.state->enabled) pose.anim->Play(pose.name);
  pose.state->SetNormalizedTime(1);
}

}  // namespace

// Takes any index: one that is negative or past the end, an empty slot and an object without a
// WeaponBehavior all give null.
WeaponBehavior* PlayerWeapons::WeaponAt(int index) const {
  if (index < 0 || index > LastIndex()) return nullptr;
  Object* o = weaponOrder[static_cast<size_t>(index)].Get();
  return o ? o->GetComponent<WeaponBehavior>() : nullptr;
}

// Being in weaponOrder does not mean being owned; haveWeapon decides.
bool PlayerWeapons::Held(int index) const {
  const WeaponBehavior* weapon = WeaponAt(index);
  return weapon && weapon->haveWeapon;
}

void PlayerWeapons::OnEnable() {
  const GunType type = Constants::constSelectedGunType;
  Log::Info(GunTypeLogName(type));
  const int entry = WeaponOrderEntry(type, Constants::constSelectedGunNumber);
  if (entry < 0)
    Log::Error("PlayerWeapons: " + WeaponOwnershipKey(type, Constants::constSelectedGunNumber) +
               " is no weapon of the shop; the player starts with empty hands");
  // An unknown choice gives a negative entry, which becomes 0, the empty hands. Ownership is set
  // here because OnStart tests Held(firstWeapon) to decide what to select.
  firstWeapon = std::max(entry, 0);
  if (WeaponBehavior* weapon = WeaponAt(firstWeapon)) weapon->haveWeapon = true;
}

void PlayerWeapons::OnStart() {
  // The camera comes first because its CameraKick supplies playerObj when none was assigned, and
  // the component lookups below depend on playerObj.
  if (Camera* camera = Camera::main()) {
    mainCamera_ = camera->object().Self();
    if (auto* kick = camera->object().GetComponent<CameraKick>()) {
      CameraKickComponent = kick->Self<CameraKick>();
      if (!playerObj) playerObj = kick->playerObj;
    }
  }
  if (Object* player = playerObj.Get()) {
    InputComponent = player->GetHandle<InputControl>();
    FPSWalkerComponent = player->GetHandle<FPSRigidBodyWalker>();
    FPSPlayerComponent = player->GetHandle<FPSPlayer>();
    IronsightsComponent = player->GetHandle<Ironsights>();
    // A source of its own for the weapon change sound, so playing it does not cut off the rig's
    // sources. A spatial blend of 0 makes it sound the same wherever the player stands.
    auto* voice = player->AddComponent<AudioSource>();
    voice->spatialBlend = 0;
    voice->playOnAwake = false;
    aSource = voice->Self<AudioSource>();
  }
  if (WeaponBehavior* first = WeaponAt(firstWeapon)) CurrentWeaponBehaviorComponent = first->Self<WeaponBehavior>();
  aSources.clear();
  // The order of this list matters: PauseWithGame and DropWeapon both take the second entry.
  for (AudioSource* source : object().GetComponents<AudioSource>()) aSources.push_back(source->Self<AudioSource>());
  if (ammoGuiObj) ammoGuiObjInstance = Engine::Get().Instantiate(ammoGuiObj, Vec3{}, transform().rotation());
  for (int i = 0; i <= LastIndex(); ++i)
    if (WeaponBehavior* weapon = WeaponAt(i)) weapon->weaponNumber = i;
  if (Held(firstWeapon)) {
    Log::Info("hi  armed");
    Select(firstWeapon);
  } else {
    Log::Info("hi un armed");
    Select(0);
  }
  // Must come before the recount below, which reads addsToTotalWeaps. With a rifle and the backup
  // owned, totalWeapons becomes 1, so dropping the rifle brings it to 0 and lets DropWeapon fall
  // back to the backup.
  if (WeaponBehavior* backup = WeaponAt(backupWeapon)) {
    backup->droppable = false;
    backup->addsToTotalWeaps = false;
  }
  UpdateTotalWeapons();
}

// SelectWeapon can wait partway, so a caller must not expect currentWeapon to have changed when
// this returns.
void PlayerWeapons::Select(int index) { StartRoutine(SelectWeapon(index)); }

void PlayerWeapons::OnFrame() {
  // Input is judged by the locks worked out in the previous frame. They are refreshed below, so a
  // switchTime set during this step counts from the next frame on.
  if (InputAllowed()) TakeInput();
  const float now = Time::Now();
  if (const WeaponBehavior* weapon = CurrentWeaponBehaviorComponent.Get()) sprintSwitchTime = weapon->sprintSwitchTime;
  if (WeaponBehavior* weapon = CurrentWeaponBehaviorComponent.Get()) weapon->waterMuzzleFlashColor = waterMuzzleFlashColor;
  switching = now < switchTime + kSwitchLock;
  sprintSwitching = now < sprintSwitchTime + kSprintSwitchLock;
  PauseWithGame();
}

bool PlayerWeapons::InputAllowed() const {
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.Get();
  const FPSPlayer* player = FPSPlayerComponent.Get();
  const WeaponBehavior* weapon = CurrentWeaponBehaviorComponent.Get();
  // TakeInput dereferences these three without a test, so it may run only after this method has
  // returned true.
  if (!walker || !player || !InputComponent) return false;
  // Death lifts the shooting lock alone, so that a weapon can be dropped in the middle of a shot;
  // the other conditions still hold.
  const bool dying = player->hitPoints < 1;
  return !Quiet() && (walker->grounded || !walker->sprintActive) && !switching &&
         (!weapon || !weapon->shooting || dying) && !walker->holdingObject && !sprintSwitching;
}

void PlayerWeapons::TakeInput() {
  const InputControl& input = *InputComponent;
  const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
  const FPSPlayer& player = *FPSPlayerComponent;
  WeaponBehavior* weapon = CurrentWeaponBehaviorComponent.Get();
  if ((input.dropPress || input.xboxDpadDownPress) && currentWeapon != 0 && !walker.sprintActive && weapon &&
      weapon->droppable && !weapon->dropWillDupe)
    DropWeapon(currentWeapon);
  // deadDropped lets this run once per death. The weapon is made droppable even if it is the
  // backup, which OnStart had barred from dropping.
  if (player.hitPoints < 1 && !deadDropped) {
    if (weapon) {
      weapon->droppable = true;
      if (Object* flash = weapon->muzzleFlash.Get()) flash->SetActive(false);
    }
    // Set before the call, because DropWeapon reads it to choose the weaker throw and to end with
    // empty hands.
    deadDropped = true;
    DropWeapon(currentWeapon);
  }
  // A request for the previous weapon wins over one for the next. The last condition of the second
  // branch acts as a press of "next" after a drop, so a player who still has counted weapons gets
  // one without touching a key.
  if (input.mouseWheel < 0 || input.selectPrevPress || input.xboxDpadLeftPress) {
    if (int i = PreviousCandidate(); i >= 0) Select(i);
  } else if (input.mouseWheel > 0 || input.selectNextPress || input.xboxDpadRightPress ||
             (dropWeapon && totalWeapons != 0)) {
    if (int i = NextCandidate(); i >= 0) Select(i);
  }
  ChooseDirectly(input);
}

bool PlayerWeapons::Candidate(int i) const {
  // While a drop awaits its replacement the backup is passed over, leaving the choice to the other
  // owned weapons.
  return Held(i) && i != currentWeapon && !(dropWeapon && i == backupWeapon);
}

// Scans downward and wraps to the top. With 1, 3 and 5 owned, current 3 gives 1, and current 1
// finds nothing below and gives 5. The result is -1 when no other weapon is owned.
int PlayerWeapons::PreviousCandidate() const {
  auto scanDown = [&](int from) {
    for (int i = from; i >= 0; --i)
      if (Held(i) && i != currentWeapon) return i;
    return -1;
  };
  if (currentWeapon == 0) return scanDown(LastIndex());
  const int below = scanDown(currentWeapon);
  return below >= 0 ? below : scanDown(LastIndex());
}

int PlayerWeapons::NextCandidate() const {
  auto scanUp = [&](int from, int to) {
    for (int i = from; i <= to; ++i)
      if (Candidate(i)) return i;
    return -1;
  };
  if (currentWeapon < LastIndex())
    if (int above = scanUp(currentWeapon, LastIndex()); above >= 0) return above;
  // The wrapped scan can stop one short of the end: the last slot was either covered by the scan
  // above or is the current weapon. With 1 and 3 owned and 3 current, this returns 1.
  return scanUp(0, LastIndex() - 1);
}

void PlayerWeapons::ChooseDirectly(const InputControl& input) {
  int chosen = -1;
  if (input.holsterPress) {
    chosen = 0;
  } else {
    const bool keys[] = {input.selectWeap1Press, input.selectWeap2Press, input.selectWeap3Press,
                         input.selectWeap4Press, input.selectWeap5Press, input.selectWeap6Press,
                         input.selectWeap7Press, input.selectWeap8Press, input.selectWeap9Press};
    // Key n stands for index n, and the lowest pressed key wins. A list of four entries answers to
    // keys 1 to 3. Whether the weapon is owned is left to SelectWeapon, which refuses one that is
    // not.
    for (int n = 1; n <= 9 && chosen < 0; ++n)
      if (keys[n - 1] && static_cast<int>(weaponOrder.size()) > n) chosen = n;
  }
  if (chosen >= 0 && chosen != currentWeapon) Select(chosen);
}

void PlayerWeapons::PauseWithGame() {
  AudioSource* second = aSources.size() > 1 ? aSources[1].Get() : nullptr;
  if (!second) return;
  if (Time::Scale() <= 0) {
    // audioPaused records that the pause was made here, so a source that was already silent is not
    // started when time runs again.
    if (!audioPaused && second->isPlaying()) {
      second->Pause();
      audioPaused = true;
    }
  } else if (audioPaused) {
    second->Play();
    audioPaused = false;
  }
}

Vec3 PlayerWeapons::PlayerForward() const {
  const FPSPlayer* player = FPSPlayerComponent.Get();
  return player ? player->transform().forward() : transform().forward();
}

void PlayerWeapons::DropWeapon(int weapon) {
  WeaponBehavior* dropped = WeaponAt(weapon);
  // Ownership goes before UpdateTotalWeapons runs, so the count used below no longer includes this
  // weapon.
  if (dropped) dropped->haveWeapon = false;
  if (AudioSource* second = aSources.size() > 1 ? aSources[1].Get() : nullptr) second->Stop();
  // The stick's forward input, which the walker stops reading once the player is dead.
  const InputControl* input = InputComponent.Get();
  const float inputY = input ? Clamp(input->moveY, -1.0f, 1.0f) : 0;
  // A living player throws with 8 when moving forward, 4 with no forward input and 2 when backing
  // away. A dead one throws with 4 or 2.
  const float force = deadDropped ? (inputY > 0 ? 4.0f : 2.0f) : (inputY > 0 ? 8.0f : inputY == 0 ? 4.0f : 2.0f);
  // Leaves a request that TakeInput answers on a later frame by choosing the next weapon.
  if ((currentWeapon != backupWeapon || deadDropped) && currentWeapon != 0) dropWeapon = true;
  UpdateTotalWeapons();
  if (dropped) ThrowDropped(*dropped, force);
  if (deadDropped) {
    Select(0);
    return;
  }
  // With counted weapons left, the request above does the rest. From here on the last counted
  // weapon is gone, so the player gets the backup if it is owned and more than 1 hit point
  // remains, otherwise the empty hands.
  if (totalWeapons != 0 || currentWeapon == 0 || currentWeapon == backupWeapon) return;
  const FPSPlayer* player = FPSPlayerComponent.Get();
  Select(Held(backupWeapon) && player && player->hitPoints > 1 ? backupWeapon : 0);
}

void PlayerWeapons::ThrowDropped(const WeaponBehavior& weapon, float force) {
  const Object* camera = mainCamera_.Get();
  // What flies off is a new instance of weaponDropObj; the weapon itself stays in weaponOrder,
  // merely no longer owned. A weapon with no such object is dropped without a throw.
  if (!weapon.weaponDropObj || !camera) return;
  const Transform& view = camera->transform();
  const Vec3 forward = PlayerForward();
  Handle<Object> thrown = Engine::Get().Instantiate(
      weapon.weaponDropObj, view.position() + forward * 0.25f + Vec3::Up() * -0.25f, view.rotation());
  Rigidbody* body = thrown ? thrown->GetComponent<Rigidbody>() : nullptr;
  if (!body) return;
  body->AddForce(forward * force, ForceMode::Impulse);
  Random& random = Random::Global();
  const Transform& t = thrown->transform();
  // Two independent even chances pick the sign of the spin about the up and right axes, which
  // gives four ways to tumble.
  body->AddTorque(t.up() * (random.Value() > 0.5f ? kDropTorque : -kDropTorque), ForceMode::Impulse);
  body->AddTorque(t.right() * (random.Value() > 0.5f ? kDropTorque : -kDropTorque), ForceMode::Impulse);
}

Routine PlayerWeapons::SelectWeapon(int index) {
  const bool quiet = Quiet();
  if (Object* camera = mainCamera_.Get()) CameraAnimationComponent = camera->GetHandle<Animation>();
  WeaponBehavior* outgoing = CurrentWeaponBehaviorComponent.Get();
  Object* mesh = outgoing ? outgoing->weaponMesh.Get() : nullptr;
  WeaponMeshAnimationComponent = mesh ? mesh->GetHandle<Animation>() : Handle<Animation>();
  Object* inHand = currentWeapon <= LastIndex() && currentWeapon >= 0
                       ? weaponOrder[static_cast<size_t>(currentWeapon)].Get()
                       : nullptr;
  WeaponObjAnimationComponent = inHand ? inHand->GetHandle<Animation>() : Handle<Animation>();
  // Clears the request left by DropWeapon, so TakeInput does not ask for a replacement again.
  dropWeapon = false;
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.Get();
  // Index 0 may be selected without being owned, so the player can end up with empty hands
  // whatever else is lost.
  if ((!Held(index) && index != 0) || (walker && walker->hideWeapon)) co_return;
  Log::Info("weapon change");
  // Taking a real weapon marks the hands as not owned, which keeps the next and previous scans
  // from stopping at index 0.
  if (index != 0)
    if (WeaponBehavior* hands = WeaponAt(0)) hands->haveWeapon = false;
  if (FPSPlayer* player = FPSPlayerComponent.Get()) player->zoomed = false;
  LeaveWeaponInHand(quiet);
  if (!quiet) {
    if (Ironsights* sights = IronsightsComponent.Get())
      sights->switchMove = outgoing && outgoing->meleeSwingDelay != 0 ? kMeleeSwitchLower : kSwitchLower;
    // Leaves time for the lowering to show before the objects are exchanged.
    co_await Wait(kSwitchWait);
  }
  const bool runPose = walker && (walker->canRun || walker->proneMove);
  // Walks the whole list instead of two slots, so any other weapon still active is put away too.
  // currentWeapon changes only if the chosen slot holds an object.
  for (int i = 0; i <= LastIndex(); ++i) {
    Object* weapon = weaponOrder[static_cast<size_t>(i)].Get();
    if (!weapon) continue;
    if (i == index) {
      currentWeapon = index;
      // Quiet is asked again here because the quiet time may have ended during the wait.
      TakeUp(*weapon, Quiet(), runPose);
    } else {
      PutAway(*weapon);
    }
  }
}

// The first part of a switch: the weapon in hand stops reloading and is lowered, with the change's sound.
void PlayerWeapons::LeaveWeaponInHand(bool quiet) {
  WeaponBehavior* outgoing = CurrentWeaponBehaviorComponent.Get();
  Ironsights* sights = IronsightsComponent.Get();
  if (outgoing) {
    Animation* meshAnim = WeaponMeshAnimationComponent.Get();
    // Breaks off a reload done one bullet at a time by returning the mesh to its neutral clip and
    // forgetting the bullets counted so far. It needs the reloading flag, so it must come before
    // the flag is cleared below.
    if (outgoing->BulletByBullet() && meshAnim && (*meshAnim)["Neutral"] && sights && sights->reloading) {
      meshAnim->Play("Neutral");
      (*meshAnim)["Neutral"]->speed = kPoseSpeed;
      outgoing->bulletsReloaded = 0;
    }
    outgoing->StopReload();
  }
  if (sights) sights->reloading = false;
  // Counts the current frame as already spent: at time 10.00 with a frame of 0.02 the switch dates
  // from 9.98, and the lock in OnFrame ends that much sooner.
  switchTime = Time::Now() - Time::Delta();
  if (!quiet) {
    if (AudioSource* voice = aSource.Get(); voice && changesnd) {
      voice->clip = changesnd;
      voice->volume = 1;
      voice->Play();
    }
    if (Animation* camera = CameraAnimationComponent.Get(); camera && (*camera)["CameraSwitch"]) {
      // Rewound first, so a second change soon after the first plays the camera movement from its
      // beginning.
      camera->Rewind("CameraSwitch");
      camera->CrossFade("CameraSwitch", kCameraSwitchFade);
    }
  }
  Object* inHand = currentWeapon >= 0 && currentWeapon <= LastIndex()
                       ? weaponOrder[static_cast<size_t>(currentWeapon)].Get()
                       : nullptr;
  if (!inHand) return;
  SprintPose pose = PoseOf(*inHand);
  if (!pose.state) return;
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.Get();
  // While running or prone the weapon belongs at the lowered end of the clip, so it is put there
  // directly. Otherwise the clip runs forward from 0 to lower it.
  if (walker && (walker->canRun || walker->proneMove)) {
    PoseAtEnd(pose);
    return;
  }
  pose.state->time = 0;
  pose.state->speed = kPoseSpeed;
  pose.anim->CrossFade(pose.name, kPoseFade);
}

void PlayerWeapons::TakeUp(Object& weapon, bool quiet, bool runPose) {
  weapon.SetActive(true);
  Transform& t = weapon.transform();
  const Vec3 local = t.localPosition();
  // Raised from below: the new height is 2y - 0.3 of the height y it had.
  t.SetLocalPosition(local + Vec3{0, local.y - 0.3f, 0});
  Ironsights* sights = IronsightsComponent.Get();
  if (!quiet && sights) sights->switchMove = 0;
  SprintPose pose = PoseOf(weapon);
  if (pose.state) {
    pose.anim->CrossFade(pose.name, kPoseFade);
    // Starts at the lowered end. A speed of -1.5 plays the clip backward and raises the weapon;
    // when the pose for running is wanted, the positive speed keeps it at the end.
    pose.state->SetNormalizedTime(1);
    pose.state->speed = runPose ? kPoseSpeed : -kPoseSpeed;
  }
  WeaponBehavior* behavior = weapon.GetComponent<WeaponBehavior>();
  Handle<WeaponBehavior> handle = behavior ? behavior->Self<WeaponBehavior>() : Handle<WeaponBehavior>();
  // Ironsights, the player, the camera kick and this class each hold their own reference to the
  // weapon in hand. They must change together, or some would go on using the weapon just put away.
  if (sights) {
    sights->gun = weapon.Self();
    sights->gunObj = weapon.Self();
    sights->WeaponBehaviorComponent = handle;
  }
  if (FPSPlayer* player = FPSPlayerComponent.Get()) player->WeaponBehaviorComponent = handle;
  if (CameraKick* kick = CameraKickComponent.Get()) kick->gun = weapon.Self();
  CurrentWeaponBehaviorComponent = handle;
}

void PlayerWeapons::PutAway(Object& weapon) {
  weapon.transform().SetPosition(transform().position());
  SprintPose pose = PoseOf(weapon);
  CurWeaponObjAnimationComponent = pose.anim ? pose.anim->Self<Animation>() : Handle<Animation>();
  // The pose and sprintState are set while the object is still active; deactivating it comes last.
  PoseAtEnd(pose);
  if (auto* behavior = weapon.GetComponent<WeaponBehavior>()) behavior->sprintState = true;
  weapon.SetActive(false);
}

void PlayerWeapons::OnLateFrame() {
  // The rig turns with the view too, so the weapon stays on the sights through kicks and turns.
  if (const Object* camera = mainCamera_.Get()) {
    transform().SetPosition(camera->transform().position());
    transform().SetRotation(camera->transform().rotation());
  }
}

// Skips the hands but counts the backup, unlike totalWeapons: a rifle and the backup make 2 here
// and 1 there.
int PlayerWeapons::WeaponsCarried() const {
  int carried = 0;
  for (int i = 1; i <= LastIndex(); ++i) carried += Held(i) ? 1 : 0;
  return carried;
}

// Counts afresh from the ownership flags, so it has to be called after a change to haveWeapon or
// addsToTotalWeaps; until then totalWeapons keeps its old value.
void PlayerWeapons::UpdateTotalWeapons() {
  totalWeapons = 0;
  for (int i = 1; i <= LastIndex(); ++i)
    if (const WeaponBehavior* weapon = WeaponAt(i); weapon && weapon->haveWeapon && weapon->addsToTotalWeaps)
      ++totalWeapons;
}

MM_REGISTER(PlayerWeapons) {
  // The place in the frame order matters because OnLateFrame copies the camera's position and
  // rotation: run ahead of whatever moves the camera, the rig would trail it by a frame.
  type.Order(order::kWeaponRig);
  type.Field("InputComponent", &PlayerWeapons::InputComponent);
  type.Field("FPSWalkerComponent", &PlayerWeapons::FPSWalkerComponent);
  type.Field("FPSPlayerComponent", &PlayerWeapons::FPSPlayerComponent);
  type.Field("CurrentWeaponBehaviorComponent", &PlayerWeapons::CurrentWeaponBehaviorComponent);
  type.Field("IronsightsComponent", &PlayerWeapons::IronsightsComponent);
  type.Field("CameraKickComponent", &PlayerWeapons::CameraKickComponent);
  type.Field("WeaponMeshAnimationComponent", &PlayerWeapons::WeaponMeshAnimationComponent);
  type.Field("WeaponObjAnimationComponent", &PlayerWeapons::WeaponObjAnimationComponent);
  type.Field("CurWeaponObjAnimationComponent", &PlayerWeapons::CurWeaponObjAnimationComponent);
  type.Field("CameraAnimationComponent", &PlayerWeapons::CameraAnimationComponent);
  type.Field("firstWeapon", &PlayerWeapons::firstWeapon);
  type.Field("backupWeapon", &PlayerWeapons::backupWeapon);
  type.Field("maxWeapons", &PlayerWeapons::maxWeapons);
  type.Field("totalWeapons", &PlayerWeapons::totalWeapons);
  type.Field("currentWeapon", &PlayerWeapons::currentWeapon);
  type.Field("weaponOrder", &PlayerWeapons::weaponOrder);
  type.Field("playerObj", &PlayerWeapons::playerObj);
  type.Field("ammoGuiObj", &PlayerWeapons::ammoGuiObj);
  type.Field("ammoGuiObjInstance", &PlayerWeapons::ammoGuiObjInstance);
  type.Field("waterMuzzleFlashColor", &PlayerWeapons::waterMuzzleFlashColor);
  type.Field("switchTime", &PlayerWeapons::switchTime);
  type.Field("sprintSwitchTime", &PlayerWeapons::sprintSwitchTime);
  type.Field("switching", &PlayerWeapons::switching);
  type.Field("sprintSwitching", &PlayerWeapons::sprintSwitching);
  type.Field("dropWeapon", &PlayerWeapons::dropWeapon);
  type.Field("deadDropped", &PlayerWeapons::deadDropped);
  type.Field("changesnd", &PlayerWeapons::changesnd);
  type.Field("audioPaused", &PlayerWeapons::audioPaused);
  type.Field("aSources", &PlayerWeapons::aSources);
  type.Field("aSource", &PlayerWeapons::aSource);
  type.Op("DropWeapon", &PlayerWeapons::DropWeapon);
  type.Op("UpdateTotalWeapons", &PlayerWeapons::UpdateTotalWeapons);
}

}  // namespace mm
