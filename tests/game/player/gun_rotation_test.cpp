#include "game/player/gun_rotation.h"

#include <gtest/gtest.h>

#include "platform/input/virtual_input.h"
#include "tests/game/body/player_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

class GunRotationTest : public testing::PlayerTest {};

// With the view's turning speed, past the view's half turn and round again.
TEST_F(GunRotationTest, TurnsRoundFreely) {
  LoadPlayer({{{"name", "Rig"},
               {"components", json::array({{{"type", "GunRotation"}, {"lookScale", 178.6f}, {"sensitivity", 0.007f}}})}}});
  GunRotation& gun = *Find("Rig")->GetComponent<GunRotation>();
  VirtualInput::SetAxis("Horizontal1", 1, 1000);
  Seconds(2);
  EXPECT_NEAR(gun.rotationX, 300, 6);
  Seconds(1);
  EXPECT_LT(gun.rotationX, 100);
  EXPECT_EQ(gun.minimumX, -360);
}

}  // namespace
}  // namespace mm
