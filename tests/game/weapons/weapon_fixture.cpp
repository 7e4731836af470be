/*
 * Builds the scenes for the weapon tests from JSON: the player, a rig with one gun, and whatever
 * box targets a test asks for. Tests then work the gun through the fire button and read it back
 * through Weapon.
 */
#include "tests/game/weapons/weapon_fixture.h"

#include "game/body/fps_player.h"
#include "game/body/input_control.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/engine/engine.h"

namespace mm::testing {

using nlohmann::json;

json Target(const std::string& name, Vec3 position, Vec3 size, const std::string& tag, json extra, int layer) {
  json components = json::array({{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}});
  for (const auto& c : extra) components.push_back(c);
  return {{"name", name},
          {"tag", tag},
          {"layer", layer},
          {"position", {position.x, position.y, position.z}},
          {"components", components}};
}

WeaponBehavior& WeaponTest::LoadArmed(const json& fields, const std::vector<json>& obstacles) {
  json behavior = fields;
  behavior["type"] = "WeaponBehavior";
  // Ready at once unless a test asks for a delay, so the first press can fire.
  if (!behavior.contains("readyTime")) behavior["readyTime"] = 0;
  // The clip moves nothing, as it has no curves; only its length of 0.35 s matters to the tests.
  json sprint = {
      {"type", "Animation"},
      {"playAutomatically", false},
      {"clips",
       {{{"name", "RifleSprinting"}, {"length", 0.35}, {"wrapMode", "ClampForever"}, {"curves", json::array()}}}}};
  json weapon = {{"name", "Gun"}, {"tag", "gun"}, {"components", {behavior, sprint}}};
  json source = {{"type", "AudioSource"}, {"playOnAwake", false}};
  json rig = {{"name", "Rig"}, {"components", {source, source}}, {"children", {weapon}}};
  std::vector<json> all = obstacles;
  all.push_back(rig);
  LoadPlayer(all);
  // Joined before the first frame, so the player already knows its weapon when that frame runs.
  Player().WeaponBehaviorComponent = Weapon().Self<WeaponBehavior>();
  Frames(1);
  return Weapon();
}

WeaponBehavior& WeaponTest::Weapon() { return *Find("/Rig/Gun")->GetComponent<WeaponBehavior>(); }

void WeaponTest::HoldFire(bool held) { Control().fireHold = held; }

void WeaponTest::Tap() {
  HoldFire(true);
  // Two frames down and two up, so that taps in a row count as separate presses.
  Frames(2);
  HoldFire(false);
  Frames(2);
}

}  // namespace mm::testing
