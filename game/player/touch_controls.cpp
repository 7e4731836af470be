/*
 * Shows, hides and places the on-screen controls. OnStart finds the weapon rig, rests the stick
 * axes and runs the first late step itself. From then on OnLateFrame places the controls if the
 * layout or the canvas has changed, and switches each group on or off by what Decide makes of the
 * last used device and the rig's state. Without a rig the gun change and the zoom slider stay
 * hidden.
 */
#include "game/player/touch_controls.h"

#include "game/body/fps_player.h"
#include "game/player/player_weapons.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/engine/engine.h"
#include "platform/input/joystick.h"
#include "platform/input/virtual_input.h"

namespace mm {
namespace {

// SetActive is called only on a change, though this runs every frame; an empty handle is skipped.
void Show(const Handle<Object>& handle, bool shown) {
  if (Object* o = handle.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

TouchControls::Shown TouchControls::Decide(InputDevice lastUsed, int weaponsCarried, bool zoomedWithScope) {
  const bool fingers = lastUsed == InputDevice::Touch;
  return {fingers, fingers && weaponsCarried > 1, fingers && zoomedWithScope};
}

void TouchControls::OnStart() {
  if (!weapons)
    if (PlayerWeapons* rig = FindComponent<PlayerWeapons>()) weapons = rig->Self<PlayerWeapons>();
  // Sticks hidden from the start (a desktop before its first touch) still feed their axes, at rest.
  for (const Handle<Object>& control : controls)
    if (Object* o = control.Get())
      for (const Joystick* stick : o->GetComponentsInChildren<Joystick>(true)) {
        VirtualInput::SetAxis(stick->horizontalAxisName, 0, stick->smoothing);
        VirtualInput::SetAxis(stick->verticalAxisName, 0, stick->smoothing);
      }
  OnLateFrame();
}

void TouchControls::PlaceWhenChanged() {
  const auto units = TouchPlacer::UnitsOf(object());
  // placedGeneration_ starts at -1 and the generation at 0, so the first call that finds a canvas
  // places the controls. Without a canvas nothing is noted, and the next frame tries again.
  if (!units || (placedGeneration_ == TouchLayout::Generation() && placedUnits_ == *units)) return;
  placedGeneration_ = TouchLayout::Generation();
  placedUnits_ = *units;
  placer_.Place(TouchLayout::Load(*units), object());
}

bool TouchControls::ZoomedWithScope() const {
  const PlayerWeapons* rig = weapons.Get();
  if (!rig) return false;
  const FPSPlayer* player = rig->FPSPlayerComponent.Get();
  const WeaponBehavior* weapon = rig->CurrentWeaponBehaviorComponent.Get();
  // A weapon counts as scoped when it shows no crosshair while aiming.
  return player && player->zoomed && weapon && !weapon->showAimingCrosshair;
}

void TouchControls::OnLateFrame() {
  PlaceWhenChanged();
  const PlayerWeapons* rig = weapons.Get();
  const Shown shown = Decide(Input::LastDevice(), rig ? rig->WeaponsCarried() : 0, ZoomedWithScope());
  for (const Handle<Object>& control : controls) Show(control, shown.controls);
  Show(gunChange, shown.gunChange);
  Show(zoomSlider, shown.zoomSlider);
}

MM_REGISTER(TouchControls) {
  type.Field("controls", &TouchControls::controls);
  type.Field("gunChange", &TouchControls::gunChange);
  type.Field("zoomSlider", &TouchControls::zoomSlider);
  type.Field("weapons", &TouchControls::weapons);
}

}  // namespace mm
