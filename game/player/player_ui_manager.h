#pragma once
// The player's HUD in a level: turns the on-screen controls' events into the player's input (fire,
// zoom, run, jump, gun change), shows the health in a bar and the ammunition of the weapon in hand as
// text, shows the scope picture of a scoped weapon and sets its zoom slider, and loses the level when the
// health bar reaches 0. It redraws when the controls raise PlayerHealth and AmmoCount, every frame.
#include <vector>

#include "game/state/event_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Object;
class Slider;
class Text;
class WeaponBehavior;
class InputControl;
class FPSPlayer;

class PlayerUIManager : public Component {
 public:
  static constexpr float kSniperZoomWait = 0.2f;

  // The player object, with its InputControl and FPSPlayer; when the scene leaves it empty, the object
  // tagged "Player".
  Handle<Object> playerInputObject;
  Handle<Slider> playerHealthSlider;
  Handle<Text> ammoText;
  // The scope picture over the screen while a scoped weapon is zoomed.
  Handle<Object> ZoomImage;
  // Its value is the zoomed weapon's field of view.
  Handle<Slider> ZoomSlider;

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

  // Hub handlers.
  void FirePressed();
  void FireReleased();
  void ZoomPressed();
  void ZoomReleased();
  void GunChangePressed();
  void GunChangeReleased();
  void RunPressed();
  void RunReleased();
  void PlayerHealth();
  void AmmoCount();
  void ZoomValueChange();
  void JumpPressed();
  void JumpUnPressed();

  // The weapon in hand: the active object tagged "gun" and the WeaponBehavior on it or above it.
  WeaponBehavior* WeaponInHand();

 private:
  std::vector<EventBinding> Bindings();
  InputControl* Input() const;
  FPSPlayer* Player() const;
  Routine waitForSniperZoom();
  static void ShowMesh(WeaponBehavior* weapon, bool shown);

  // The last weapon found; looked up again once it is no longer the active "gun".
  Handle<Object> gun_;
};

}  // namespace mm
