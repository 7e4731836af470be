/*
 * Drops and shatters bottles in small scenes built from JSON, and checks what a debug ray logs and
 * draws. LoadYard lays a floor with a given tag under one bottle, and DropAgain lifts that same
 * bottle, so that one object lands several times. The HubRecorder is made after the scene is
 * loaded but before time runs, in order to hear the first landing. Tests that load several scenes
 * reset the process state before each.
 */
#include "game/level/bottle_explosion.h"

#include <gtest/gtest.h>

#include "game/debug/raycasttest.h"
#include "game/state/constants.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/render/debug_lines.h"
#include "platform/render/particle_system.h"
#include "tests/testing/engine_fixture.h"
#include "tests/testing/hub_recorder.h"

namespace mm {
namespace {

using nlohmann::json;

class BottleExplosionTest : public testing::EngineTest {
 protected:
  void LoadYard(const std::string& floorTag) {
    // The box is 1 high and centred at -0.5, so its top lies at 0. The bottle's collider starts at
    // its origin (0.35 - 0.7 / 2 = 0), which leaves it 0.6 to fall.
    json floor = {{"name", "Floor"},
                  {"tag", floorTag},
                  {"position", {0, -0.5, 0}},
                  {"components", {{{"type", "BoxCollider"}, {"size", {20, 1, 20}}}}}};
    // As the levels place them: the bottle's own collider and model on the template.
    json bottle = {{"template", "Bottle"},
                   {"position", {0, 0.6, 0}},
                   {"components", {{{"type", "BoxCollider"}, {"size", {0.16, 0.7, 0.16}}, {"center", {0, 0.35, 0}}}}},
                   {"children", {{{"template", "GreenBottleModel"}, {"name", "Model"}}}}};
    LoadScene({{"objects", {floor, bottle}}});
  }
  void DropAgain() {
    Object& bottle = *Find("Bottle");
    bottle.transform().SetPosition({0, 0.6f, 0});
    Seconds(1);
  }
};

// A bottle that keeps falling onto the ground loses the level once, not at every contact.
TEST_F(BottleExplosionTest, ABottleOnTheGroundFailsTheLevelOnceHoweverOftenItLandsThere) {
  LoadYard("Ground");
  testing::HubRecorder hub;
  Seconds(1);
  DropAgain();
  DropAgain();
  EXPECT_EQ(hub.Count("GameFailed"), 1);
  EXPECT_EQ(Constants::failureMessage, "Bottle hit to the ground");
}

TEST_F(BottleExplosionTest, ABottleOnATableFailsNothing) {
  LoadYard("Wood");
  testing::HubRecorder hub;
  Seconds(1);
  DropAgain();
  EXPECT_EQ(hub.Count("GameFailed"), 0);
}

// The shards are of the bottle's own glass: the colour of its largest part, however its label and cap
// are coloured.
TEST_F(BottleExplosionTest, ABottleShattersInTheColourOfItsGlass) {
  struct Case {
    const char* model;
    int r, g, b;  // the glass's colour in the model
  } cases[] = {
      {"GreenBottleModel", 0x3a, 0x9e, 0x52}, {"JugModel", 0xe3, 0xdc, 0xcb}, {"BlueBottleModel", 0x4f, 0x9f, 0xd6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    ResetProcessState();
    // Needs neither floor nor collider, as the explosion is called directly and not set off by a
    // hit.
    json bottle = {
        {"template", "Bottle"}, {"position", {0, 0.6, 0}}, {"children", {{{"template", c.model}, {"name", "Model"}}}}};
    LoadScene({{"objects", {bottle}}});
    Frames(1);
    Find("Bottle")->GetComponent<BottleExplosion>()->Explosion();
    Frames(1);
    Object* shatter = Find("BottleShatter");
    ASSERT_NE(shatter, nullptr);
    const auto* shards = shatter->transform().FindChild("Shards")->object().GetComponent<ParticleSystem>();
    // Particle colours run from 0 to 1 and the cases from 0 to 255: 0x3a is 58, so red is expected
    // at 58 / 255.
    EXPECT_NEAR(shards->startColor.r * 255, c.r, 0.01f);
    EXPECT_NEAR(shards->startColor.g * 255, c.g, 0.01f);
    EXPECT_NEAR(shards->startColor.b * 255, c.b, 0.01f);
    EXPECT_EQ(shards->startColor.a, 1);
    EXPECT_GT(shards->particleCount(), 0);
  }
}

TEST_F(BottleExplosionTest, TheDebugRayNamesWhatLiesWithin20UnitsAndDrawsItselfGreen) {
  // One distance on either side of the ray's reach: the crate's near face lies at 9 and at 29.
  for (float distance : {10.0f, 30.0f}) {
    SCOPED_TRACE(distance);
    ResetProcessState();
    json box = {{"name", "Crate"},
                {"position", {0, 0, distance}},
                {"components", {{{"type", "BoxCollider"}, {"size", {2, 2, 2}}}}}};
    json eye = {{"name", "Eye"}, {"components", {{{"type", "raycasttest"}}}}};
    LoadScene({{"objects", {box, eye}}});
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Frames(1);
    // The sink writes to the local vector by reference, so it must be gone before the vector is.
    Log::RemoveSink(sink);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Crate"), distance < 20 ? 1 : 0);
    ASSERT_FALSE(DebugLines::All().empty());
    const DebugLine& ray = DebugLines::All().back();
    EXPECT_NEAR(Distance(ray.from, ray.to), 20, 1e-4f);
    EXPECT_EQ(ray.color, Color::Green());
  }
}

}  // namespace
}  // namespace mm
