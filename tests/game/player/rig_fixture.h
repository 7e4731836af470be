#pragma once
// The shipped player, weapon rig and HUD on a floor, with the HUD's controls shown as in play.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/state/weapons.h"
#include "tests/game/body/player_fixture.h"

namespace mm {

class PlayerWeapons;
class PlayerUIManager;
class WeaponBehavior;

namespace testing {

class RigTest : public PlayerTest {
 protected:
  // The weapon bought in the shop is `type` number `number`.
  void LoadRig(GunType type, int number, const std::vector<nlohmann::json>& more = {});
  PlayerWeapons& Rig();
  PlayerUIManager& Hud();
  WeaponBehavior& WeaponNamed(const std::string& name);
  // The name of the only active weapon of the rig's order, or "" for none, "several" for more.
  std::string InHand();
  // Past the first 2 seconds of the level, when the rig takes input.
  void PastTheQuietStart() { Seconds(2.1f); }
};

}  // namespace testing
}  // namespace mm
