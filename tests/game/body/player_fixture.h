#pragma once
// The shipped player rig ("FPS Player" template) on a floor, with whatever obstacles a test adds.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "tests/testing/engine_fixture.h"

namespace mm {

class Object;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class SmoothMouseLook;
class CameraKick;
class Ironsights;

namespace testing {

// Freezes the level on its start, as the game screen does behind its objective dialogue.
nlohmann::json FreezerObject();

// A solid box: `position` is its centre, `size` its extents, turned by `rotation` (Euler degrees).
nlohmann::json SolidBox(const std::string& name, Vec3 position, Vec3 size, Vec3 rotation = {});

class PlayerTest : public EngineTest {
 protected:
  // The rig with its eyes at `eyes`, facing `yaw`; the look is enabled, as the level setup does.
  void LoadPlayer(const std::vector<nlohmann::json>& obstacles = {}, Vec3 eyes = {0, 1.65f, 0}, float yaw = 0);

  Object& PlayerObject();
  FPSPlayer& Player();
  FPSRigidBodyWalker& Walker();
  InputControl& Control();
  Ironsights& Sights();
  SmoothMouseLook& Look();
  CameraKick& Kick();
  Object& CameraObject();
  Vec3 Eyes();
  Vec3 Feet();
};

}  // namespace testing
}  // namespace mm
