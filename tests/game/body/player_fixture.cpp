/*
 * Builds the scene that the player tests share and finds the rig's parts in it by path. LoadPlayer
 * has to come first, because the accessors dereference what they find. They search again on each
 * call, so they also follow a test that loads the rig several times.
 */
#include "tests/game/body/player_fixture.h"

#include "game/body/camera_kick.h"
#include "game/body/fps_player.h"
#include "game/body/fps_rigid_body_walker.h"
#include "game/body/input_control.h"
#include "game/body/ironsights.h"
#include "game/body/smooth_mouse_look.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace mm::testing {

using nlohmann::json;

namespace {

struct FreezeOnStart : Component {
  void OnStart() override { Time::SetScale(0); }
};
// Registered so that scene data can name the type, as FreezerObject does.
MM_REGISTER(FreezeOnStart) {}

}  // namespace

json FreezerObject() { return {{"name", "Screen"}, {"components", json::array({{{"type", "FreezeOnStart"}}})}}; }

json SolidBox(const std::string& name, Vec3 position, Vec3 size, Vec3 rotation) {
  json box = {{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}};
  return {{"name", name},
          {"position", {position.x, position.y, position.z}},
          {"rotation", {rotation.x, rotation.y, rotation.z}},
          {"components", json::array({box})}};
}

void PlayerTest::LoadPlayer(const std::vector<json>& obstacles, Vec3 eyes, float yaw) {
  // The floor is 1 thick and centred at -0.5, which puts its top at y = 0; the height of the feet
  // is then the height above the floor.
  json objects = json::array({SolidBox("Floor", {0, -0.5f, 0}, {200, 1, 200}), {{"template", "FPS Player"}}});
  for (const auto& o : obstacles) objects.push_back(o);
  LoadScene({{"objects", objects}}, "GamePlay");
  // Position and view are set after the load, over whatever the template holds, and before the
  // caller steps a frame.
  PlayerObject().transform().SetPosition(eyes);
  CameraObject().transform().SetRotation(Quat::Euler(0, yaw, 0));
  Look().SetEnabled(true);
}

Object& PlayerTest::PlayerObject() { return *Find("/FPS Main/FPS Player"); }
Object& PlayerTest::CameraObject() { return *Find("/FPS Main/FPS Camera"); }
FPSPlayer& PlayerTest::Player() { return *PlayerObject().GetComponent<FPSPlayer>(); }
FPSRigidBodyWalker& PlayerTest::Walker() { return *PlayerObject().GetComponent<FPSRigidBodyWalker>(); }
InputControl& PlayerTest::Control() { return *PlayerObject().GetComponent<InputControl>(); }
Ironsights& PlayerTest::Sights() { return *PlayerObject().GetComponent<Ironsights>(); }
SmoothMouseLook& PlayerTest::Look() { return *CameraObject().GetComponent<SmoothMouseLook>(); }
CameraKick& PlayerTest::Kick() { return *Find("/FPS Main/FPS Camera/Main Camera")->GetComponent<CameraKick>(); }
Vec3 PlayerTest::Eyes() { return PlayerObject().transform().position(); }
// The player object's position is at the eyes, so the feet lie the walker's current eye height
// below it: eyes at 1.65 with an eye height of 1.65 give 0.
Vec3 PlayerTest::Feet() { return Eyes() - Vec3{0, Walker().eyeHeight, 0}; }

}  // namespace mm::testing
