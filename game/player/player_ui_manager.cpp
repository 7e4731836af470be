/*
 * Links the event hub to the player's input and the HUD's widgets. Enabling the component
 * subscribes the handlers listed in Bindings and disabling it takes the same list back. The press
 * and release handlers write flags into InputControl, and PlayerWeapons and other readers act on
 * them later. The weapon handlers share WeaponInHand, which keeps the last gun found in gun_.
 * Scoped zoom runs in two stages: the press starts a routine that waits before swapping the mesh
 * for the picture, and the release swaps them back at once.
 */
#include "game/player/player_ui_manager.h"

#include <charconv>

#include "game/body/fps_player.h"
#include "game/body/input_control.h"
#include "game/state/level_session.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace mm {
namespace {

// The comparison is with the object's own flag, so a call that asks for the state it already has
// changes nothing.
void SetActive(Object* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace

std::vector<EventBinding> PlayerUIManager::Bindings() {
  using E = EventManager;
  using M = PlayerUIManager;
  // Both subscribing and unsubscribing build their list here, so a handler added to it is
  // connected and removed as a pair.
  return {{E::FirePressed, {*this, &M::FirePressed}},
          {E::FireReleased, {*this, &M::FireReleased}},
          {E::ZoomPressed, {*this, &M::ZoomPressed}},
          {E::ZoomReleased, {*this, &M::ZoomReleased}},
          {E::GunChangePressed, {*this, &M::GunChangePressed}},
          {E::GunChangeReleased, {*this, &M::GunChangeReleased}},
          {E::RunPressed, {*this, &M::RunPressed}},
          {E::RunReleased, {*this, &M::RunReleased}},
          {E::PlayerHealth, {*this, &M::PlayerHealth}},
          {E::AmmoCount, {*this, &M::AmmoCount}},
          {E::ZoomValueChange, {*this, &M::ZoomValueChange}},
          {E::JumpPressed, {*this, &M::JumpPressed}},
          {E::JumpUnPressed, {*this, &M::JumpUnPressed}}};
}

void PlayerUIManager::OnEnable() {
  // A player assigned in the scene is kept; the tag search serves only an empty handle.
  if (!playerInputObject)
    if (Object* player = FindWithTag("Player")) playerInputObject = player->Self();
  SubscribeAll(Bindings());
}
void PlayerUIManager::OnDisable() { UnsubscribeAll(Bindings()); }

void PlayerUIManager::OnStart() {
  const FPSPlayer* player = Player();
  // The hit points held at this moment become the full bar: if they are 100, a later 50 shows as
  // 50 of 100.
  if (Slider* health = playerHealthSlider.Get(); health && player) health->SetMaxValue(player->hitPoints);
}

InputControl* PlayerUIManager::Input() const {
  Object* o = playerInputObject.Get();
  return o ? o->GetComponent<InputControl>() : nullptr;
}

FPSPlayer* PlayerUIManager::Player() const {
  Object* o = playerInputObject.Get();
  return o ? o->GetComponent<FPSPlayer>() : nullptr;
}

// Returns null when no object carries the tag or no WeaponBehavior sits on it or above it, so
// callers must test the result. An empty search result is stored too, which makes the next call
// search again.
WeaponBehavior* PlayerUIManager::WeaponInHand() {
  Object* gun = gun_.Get();
  // The inventory keeps one weapon active, so the last one found stands until it is put away.
  if (!gun || !gun->activeInHierarchy() || !gun->CompareTag("gun")) {
    gun = FindWithTag("gun");
    gun_ = gun ? gun->Self() : Handle<Object>();
  }
  return gun ? gun->GetComponentInParent<WeaponBehavior>() : nullptr;
}

// Switches just the child named "Mesh", leaving the weapon's own object and its script active
// behind the scope picture.
void PlayerUIManager::ShowMesh(WeaponBehavior* weapon, bool shown) {
  Transform* mesh = weapon ? weapon->transform().FindChild("Mesh") : nullptr;
  if (mesh) SetActive(&mesh->object(), shown);
}

void PlayerUIManager::FirePressed() {
  Log::Info("Fire Button pressed");
  if (InputControl* input = Input()) input->fireHold = true;
}

void PlayerUIManager::FireReleased() {
  Log::Info("Fire Button released");
  if (InputControl* input = Input()) input->fireHold = false;
}

void PlayerUIManager::ZoomPressed() {
  WeaponBehavior* weapon = WeaponInHand();
  if (InputControl* input = Input()) input->zoomHold = true;
  // A weapon with an aiming crosshair needs nothing beyond zoomHold. ZoomReleased makes the same
  // test, so the two stay in step.
  if (!weapon || weapon->showAimingCrosshair) return;
  // The slider (shown while zoomed, by the touch controls) starts at the weapon's own zoom.
  if (Slider* zoom = ZoomSlider.Get()) zoom->SetValue(weapon->zoomFOV);
  StartRoutine(waitForSniperZoom());
}

Routine PlayerUIManager::waitForSniperZoom() {
  co_await Wait(kSniperZoomWait);
  // Player and weapon are looked up after the wait, since either may have changed during it. If
  // the player is not zoomed once the 0.2 seconds are over, the mesh stays and no picture appears.
  const FPSPlayer* player = Player();
  if (!player || !player->zoomed) co_return;
  ShowMesh(WeaponInHand(), false);
  SetActive(ZoomImage.Get(), true);
}

void PlayerUIManager::ZoomReleased() {
  if (InputControl* input = Input()) input->zoomHold = false;
  WeaponBehavior* weapon = WeaponInHand();
  if (!weapon || weapon->showAimingCrosshair) return;
  SetActive(ZoomImage.Get(), false);
  ShowMesh(weapon, true);
}

void PlayerUIManager::GunChangePressed() {
  // Stands in for a wheel turned upward, which PlayerWeapons::TakeInput reads as a request for the
  // next weapon.
  if (InputControl* input = Input()) input->mouseWheel = 1;
}

void PlayerUIManager::GunChangeReleased() {
  if (InputControl* input = Input()) input->mouseWheel = 0;
}

void PlayerUIManager::RunPressed() {
  if (InputControl* input = Input()) input->sprintHold = true;
}

void PlayerUIManager::RunReleased() {
  if (InputControl* input = Input()) input->sprintHold = false;
}

void PlayerUIManager::JumpPressed() {
  if (InputControl* input = Input()) input->jumpPress = true;
}

void PlayerUIManager::JumpUnPressed() {
  if (InputControl* input = Input()) input->jumpPress = false;
}

void PlayerUIManager::PlayerHealth() {
  Slider* health = playerHealthSlider.Get();
  const FPSPlayer* player = Player();
  if (!health || !player) return;
  health->SetValue(player->hitPoints);
  // Tests the value read back from the bar, not hitPoints itself.
  if (health->Value() == 0) LevelSession::PlayerDown();
}

void PlayerUIManager::AmmoCount() {
  Text* text = ammoText.Get();
  const WeaponBehavior* weapon = WeaponInHand();
  if (!text || !weapon) return;
  // Written in place, so a steady frame allocates nothing.
  char line[32];
  // A 32-bit integer needs at most 11 characters with its sign, so two of them and the slash fit
  // in the 32. to_chars adds no terminator, hence the explicit length below: 7 and 90 give "7/90",
  // length 4.
  char* end = std::to_chars(line, line + 12, weapon->bulletsLeft).ptr;
  *end++ = '/';
  end = std::to_chars(end, line + sizeof line, weapon->ammo).ptr;
  const std::string_view shown(line, static_cast<size_t>(end - line));
  if (text->text != shown) text->text.assign(shown);
}

void PlayerUIManager::ZoomValueChange() {
  WeaponBehavior* weapon = WeaponInHand();
  // The setting stays on the weapon, and ZoomPressed reads it back, so the next zoom starts where
  // this one was left.
  if (const Slider* zoom = ZoomSlider.Get(); zoom && weapon) weapon->zoomFOV = zoom->Value();
}

MM_REGISTER_AS(PlayerUIManager, "_PlayerUIManager") {
  type.Field("playerInputObject", &PlayerUIManager::playerInputObject);
  type.Field("playerHealthSlider", &PlayerUIManager::playerHealthSlider);
  type.Field("ammoText", &PlayerUIManager::ammoText);
  type.Field("ZoomImage", &PlayerUIManager::ZoomImage);
  type.Field("ZoomSlider", &PlayerUIManager::ZoomSlider);
}

}  // namespace mm
