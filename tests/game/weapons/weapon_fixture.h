#pragma once
// The shipped player rig with one weapon held in a rig before its camera, as the weapon inventory
// holds them, and targets a test puts in front of it.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/game/body/player_fixture.h"

namespace mm {

class WeaponBehavior;

namespace testing {

// A box `size` across at `position`; `extra` components and fields are added to the object.
nlohmann::json Target(const std::string& name, Vec3 position, Vec3 size, const std::string& tag = "Untagged",
                      nlohmann::json extra = nlohmann::json::array(), int layer = 0);

class WeaponTest : public PlayerTest {
 protected:
  // The player with a weapon whose settings are `fields`; the weapon has the rifle's sprint pose clip.
  WeaponBehavior& LoadArmed(const nlohmann::json& fields, const std::vector<nlohmann::json>& obstacles = {});
  WeaponBehavior& Weapon();
  void HoldFire(bool held);
  // Presses fire for one frame and lets go.
  void Tap();
};

}  // namespace testing
}  // namespace mm
