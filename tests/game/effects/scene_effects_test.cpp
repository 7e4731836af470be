/*
 * Exercises small scene components, each in a scene built for one test: a frame rate label, an
 * orbiting camera, a spinner, a crushing trigger and a ledge trigger. Time-driven ones are stepped
 * for a known number of frames and compared with a worked-out pose or text. Trigger-driven ones
 * are fed by moving a kinematic body into a box at the origin. Expected values rest on the
 * fixture's default frame of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/body/fps_player.h"
#include "game/effects/edge_climb_trigger_activate.h"
#include "game/effects/elevator_crush_collider.h"
#include "game/effects/fps_display.h"
#include "game/effects/movement_camera.h"
#include "game/effects/rotate.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/text.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

class SceneEffectsTest : public testing::EngineTest {
 protected:
  Vec3 At(const char* name) { return Find(name)->transform().position(); }
  // Sets the position outright, then runs two frames so the trigger contact is found and handled
  // before the caller checks.
  void MoveTo(const char* name, Vec3 p) {
    Find(name)->transform().SetPosition(p);
    Frames(2);
  }
  int TempAudioCount() {
    int n = 0;
    engine().VisitActive([&](Object& o) {
      n += o.name() == "TempAudio";
      return true;
    });
    return n;
  }
  // A body that can walk into triggers.
  static json Mover(const std::string& name, const std::string& tag, json extra = json::array()) {
    // Kinematic and without gravity, the body stays where MoveTo puts it. It starts at z = -10,
    // well outside the two metre boxes at the origin, so nothing is entered on load.
    json components = {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                       {{"type", "CapsuleCollider"}, {"radius", 0.3}, {"height", 1.6}}};
    for (auto& c : extra) components.push_back(c);
    return {{"name", name}, {"tag", tag}, {"position", {0, 1, -10}}, {"components", components}};
  }
};

TEST_F(SceneEffectsTest, FrameRateShowsTheSteadyRateFromThe66thFrameAndASlowFrameMovesItATenth) {
  LoadScene({{"objects",
              {{{"name", "Label"}, {"components", {{{"type", "Text"}}}}},
               {{"name", "Meter"}, {"components", {{{"type", "FPSDisplay"}, {"fpsText", "/Label"}}}}}}}});
  auto& meter = *Find("Meter")->GetComponent<FPSDisplay>();
  const std::string& shown = Find("Label")->GetComponent<Text>()->text;
  Frames(65);
  // The average climbs from zero by a tenth of the gap each frame. After 65 frames it is 16.667 *
  // (1 - 0.9^65) = 16.649, shown as 16.6; the 66th brings 16.651, shown as 16.7.
  EXPECT_EQ(shown, "16.6 ms (60 fps)");
  Frames(1);
  EXPECT_EQ(shown, "16.7 ms (60 fps)");
  Frames(100);
  EXPECT_EQ(shown, "16.7 ms (60 fps)");
  const float before = meter.deltaTime;
  Frames(1, 0.1f);
  EXPECT_NEAR(meter.deltaTime, before + (0.1f - before) * 0.1f, 1e-6f);
  // One frame of 100 ms moves 16.67 by a tenth of 83.33, giving 25.0 ms, and 1 / 0.025 is 40.
  EXPECT_EQ(shown, "25.0 ms (40 fps)");
}

TEST_F(SceneEffectsTest, TheOrbitingCameraCirclesItsPointOnceIn18SecondsOverItsSpeed) {
  LoadScene({{"objects",
              {{{"name", "Statue"}, {"position", {5, 0, 5}}},
               {{"name", "Orbit"},
                {"position", {5, 3, -5}},
                {"components", {{{"type", "MovementCamera"}, {"target", "/Statue"}, {"speedMove", 2}}}}}}}});
  Frames(1);
  Find("Statue")->transform().SetPosition({50, 0, 50});  // taken once, on start
  // With the first frame this makes 270 frames, or 4.5 s. At speed 2 a full circle takes 18 / 2 =
  // 9 s, so the camera is half way round: from z = -5 to z = 15 about the point (5, 5), at radius
  // 10.
  Frames(269);
  EXPECT_NEAR(At("Orbit").x, 5, 1e-2f);
  EXPECT_NEAR(At("Orbit").z, 15, 1e-2f);
  EXPECT_NEAR(At("Orbit").y, 3, 1e-4f);
  Seconds(4.5f);
  EXPECT_NEAR(At("Orbit").x, 5, 1e-2f);
  EXPECT_NEAR(At("Orbit").z, -5, 1e-2f);
}

TEST_F(SceneEffectsTest, TheSpinnerTurnsAboutItsOwnAxesByRateTimesSpeed) {
  LoadScene({{"objects",
              {{{"name", "Fan"},
                {"rotation", {0, 0, 90}},
                {"components", {{{"type", "Rotate"}, {"speed", 2}, {"rotateDirection", {0, 45, 0}}}}}}}}});
  const Quat start = Find("Fan")->transform().rotation();
  Seconds(1);
  // Multiplying on the right applies the turn in the fan's own axes, which the 90 degree tilt sets
  // apart from the world's. The angle is 45 * 2 * 1 s = 90 degrees.
  EXPECT_LT(Angle(Find("Fan")->transform().rotation(), start * Quat::Euler(0, 90, 0)), 0.05f);
}

TEST_F(SceneEffectsTest, TheCrusherKillsThePlayerOnceWithOneSquishAndIgnoresAnythingElse) {
  LoadScene({{"objects",
              {{{"name", "Sounds"}, {"components", {{{"type", "PlayAudioAtPos"}}}}},
               {{"name", "Crusher"},
                {"components",
                 {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 2, 2}}},
                  {{"type", "ElevatorCrushCollider"}, {"squishSnd", "squish"}}}}},
               Mover("Crate", "Untagged", {{{"type", "FPSPlayer"}}}),
               Mover("Hero", "Player", {{{"type", "FPSPlayer"}}})}}});
  auto& hero = *Find("Hero")->GetComponent<FPSPlayer>();
  auto& crate = *Find("Crate")->GetComponent<FPSPlayer>();
  auto& crusher = *Find("Crusher")->GetComponent<ElevatorCrushCollider>();
  // The crate carries an FPSPlayer just as the hero does, so it is the tag, not the component,
  // that spares it.
  MoveTo("Crate", {0, 0, 0});
  EXPECT_EQ(crate.hitPoints, 100);
  EXPECT_FALSE(crusher.fxPlayed);
  MoveTo("Hero", {0, 0, 0});
  EXPECT_TRUE(hero.IsDead());
  EXPECT_EQ(hero.hitPoints, -1);
  EXPECT_TRUE(crusher.fxPlayed);
  EXPECT_EQ(TempAudioCount(), 1);
  // Brought back and sent in again: nothing more happens.
  hero.hitPoints = 100;
  // The hero has to leave the box first, or coming back would not count as a new entry. Health is
  // back at 100 so that a second blow would show.
  MoveTo("Hero", {0, 1, -10});
  MoveTo("Hero", {0, 0, 0});
  EXPECT_EQ(hero.hitPoints, 100);
  Seconds(1);
  EXPECT_EQ(TempAudioCount(), 0);
}

TEST_F(SceneEffectsTest, AddedInTheEditorTheCrusherGetsATriggerOnlyWhereThereIsNoCollider) {
  Object& bare = engine().CreateObject("Bare");
  // Reset is called by hand because no editor runs here to call it.
  bare.AddComponent<ElevatorCrushCollider>()->Reset();
  ASSERT_NE(bare.GetComponent<BoxCollider>(), nullptr);
  EXPECT_TRUE(bare.GetComponent<BoxCollider>()->isTrigger);
  Object& boxed = engine().CreateObject("Boxed");
  boxed.AddComponent<BoxCollider>();
  boxed.AddComponent<ElevatorCrushCollider>()->Reset();
  // Counting by the base type Collider would also catch an added collider of another shape. The
  // existing box must stay solid, not be turned into a trigger.
  EXPECT_EQ(boxed.GetComponents<Collider>().size(), 1u);
  EXPECT_FALSE(boxed.GetComponent<BoxCollider>()->isTrigger);
}

TEST_F(SceneEffectsTest, EnteringTheLedgeTriggerArmsTheClimb) {
  LoadScene({{"objects",
              {{{"name", "Climb"}, {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"enabled", false}}}}},
               {{"name", "Ledge"},
                {"components",
                 {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 2, 2}}},
                  {{"type", "EdgeClimbTriggerActivate"}, {"triggerToActivate", "/Climb"}}}}},
               Mover("Barrel", "Untagged")}}});
  // Two frames with nobody on the ledge show that loading alone does not arm the climb. The
  // untagged barrel then does, so no player tag is needed.
  Frames(2);
  EXPECT_FALSE(Find("Climb")->GetComponent<BoxCollider>()->enabled());
  MoveTo("Barrel", {0, 0, 0});
  EXPECT_TRUE(Find("Climb")->GetComponent<BoxCollider>()->enabled());
}

}  // namespace
}  // namespace mm
