/*
 * Loads the shipped weapon rig and HUD for a chosen purchase and finds their parts for the tests.
 * The finders search the scene on every call and dereference the result unchecked, so LoadRig has
 * to come first.
 */
#include "tests/game/player/rig_fixture.h"

#include "game/player/player_ui_manager.h"
#include "game/player/player_weapons.h"
#include "game/state/constants.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/engine/engine.h"

namespace mm::testing {

void RigTest::LoadRig(GunType type, int number, const std::vector<nlohmann::json>& more) {
  // Set before loading, because the rig picks its weapon from these as it starts.
  Constants::constSelectedGunType = type;
  Constants::constSelectedGunNumber = number;
  std::vector<nlohmann::json> objects = {{{"template", "Weapons"}}, {{"template", "PlayerHUD"}}};
  objects.insert(objects.end(), more.begin(), more.end());
  LoadPlayer(objects);
  // The controls start hidden behind the objective, so they are switched on here.
  Find("/PlayerHUD")->transform().FindChild("PlayerControls")->object().SetActive(true);
  Frames(1);
}

PlayerWeapons& RigTest::Rig() { return *Find("/Weapons")->GetComponent<PlayerWeapons>(); }
PlayerUIManager& RigTest::Hud() { return *Find("/PlayerHUD")->GetComponent<PlayerUIManager>(); }

WeaponBehavior& RigTest::WeaponNamed(const std::string& name) {
  return *Find("/Weapons")->transform().FindChild(name)->object().GetComponent<WeaponBehavior>();
}

std::string RigTest::InHand() {
  std::string found;
  for (const auto& entry : Rig().weaponOrder) {
    if (!entry->activeSelf()) continue;
    // A second active entry ends the search, so a half-finished switch cannot pass for either
    // weapon.
    if (!found.empty()) return "several";
    found = entry->name();
  }
  return found;
}

}  // namespace mm::testing
