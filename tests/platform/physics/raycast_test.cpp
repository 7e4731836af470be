/*
 * Casts rays into a small scene and checks which collider is reported, and at what distance, point
 * and normal. The fixed scene puts a trigger, an inactive box and two solid boxes on one line
 * along z, with a capsule off to the side. A table covers masks, lengths, directions and trigger
 * handling, while the other tests change the scene between rays to see that queries follow it.
 */
#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "tests/platform/physics/physics_test_scene.h"
#include "tests/testing/engine_fixture.h"

namespace mm::testing {
namespace {

class RaycastTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The far box comes first so that scene order cannot pass for distance order.
    LoadScene({{"objects",
                {Box("Far", {0, 0, 10}, {1, 1, 1}, {{"layer", 8}}),
                 Box("Near", {0, 0, 5}, {1, 1, 1}),
                 Trigger(Box("Zone", {0, 0, 3}, {1, 1, 1})),
                 Box("Off", {0, 0, 2}, {1, 1, 1}, {{"active", false}}),
                 {{"name", "Pole"},
                  {"position", {-5, 0, 5}},
                  {"components", {{{"type", "CapsuleCollider"}, {"radius", 0.5}, {"height", 4}}}}}}}});
    Frames(1);
  }
};

// One ray and its outcome. The distance and normal are compared only when a hit is expected.
struct RayCase {
  const char* label;
  Vec3 origin, direction;
  float maxDistance;
  unsigned mask;
  TriggerHits triggers;
  const char* expected;  // nullptr: no hit
  float distance;
  Vec3 normal;
};

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr unsigned kAll = Physics::kAllLayers;

TEST_F(RaycastTest, NearestHitOnTheMaskedLayers) {
  // Boxes have half size 0.5, so Near at z = 5 is met at 4.5, Far at 9.5 and Zone at 2.5. A reach
  // of 4.4 therefore misses Near and 4.6 finds it. From z = 20 the back of Far is at 10.5, again
  // 9.5 away. The capsule's side is at x = -5.5 and its top at y = 2, which gives 2.5 from x = -8
  // and 8 from y = 10.
  const RayCase cases[] = {
      {"nearest of several", {0, 0, 0}, {0, 0, 1}, kInf, kAll, TriggerHits::Ignore, "Near", 4.5f, {0, 0, -1}},
      {"direction of any length", {0, 0, 0}, {0, 0, 7}, kInf, kAll, TriggerHits::Ignore, "Near", 4.5f, {0, 0, -1}},
      {"mask skips layer 0",
       {0, 0, 0},
       {0, 0, 1},
       kInf,
       Physics::LayerBit(8),
       TriggerHits::Ignore,
       "Far",
       9.5f,
       {0, 0, -1}},
      {"empty mask", {0, 0, 0}, {0, 0, 1}, kInf, 0, TriggerHits::Ignore, nullptr, 0, {}},
      {"too short", {0, 0, 0}, {0, 0, 1}, 4.4f, kAll, TriggerHits::Ignore, nullptr, 0, {}},
      {"just long enough", {0, 0, 0}, {0, 0, 1}, 4.6f, kAll, TriggerHits::Ignore, "Near", 4.5f, {0, 0, -1}},
      {"miss", {0, 0, 0}, {1, 0, 0}, kInf, kAll, TriggerHits::Ignore, nullptr, 0, {}},
      {"triggers when asked", {0, 0, 0}, {0, 0, 1}, kInf, kAll, TriggerHits::Collide, "Zone", 2.5f, {0, 0, -1}},
      {"from behind", {0, 0, 20}, {0, 0, -1}, kInf, kAll, TriggerHits::Ignore, "Far", 9.5f, {0, 0, 1}},
      {"capsule side", {-8, 0, 5}, {1, 0, 0}, kInf, kAll, TriggerHits::Ignore, "Pole", 2.5f, {-1, 0, 0}},
      {"capsule top", {-5, 10, 5}, {0, -1, 0}, kInf, kAll, TriggerHits::Ignore, "Pole", 8.0f, {0, 1, 0}},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, kInf, kAll, TriggerHits::Ignore, nullptr, 0, {}},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.label);
    RaycastHit hit;
    bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr);
    // The overload that returns no details has to agree on hit or miss.
    EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers), found);
    if (!found) continue;
    ASSERT_NE(hit.object(), nullptr);
    EXPECT_EQ(hit.object()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 0.02f);
    // Distances are in world units whatever the length of the direction: {0, 0, 7} still gives a
    // point at z = 4.5.
    Vec3 expectedPoint = c.origin + c.direction.Normalized() * c.distance;
    EXPECT_NEAR(Distance(hit.point, expectedPoint), 0, 0.02f);
    EXPECT_NEAR(Distance(hit.normal, c.normal), 0, 0.01f);
  }
}

TEST_F(RaycastTest, FollowsMovedActivatedAndRemovedObjects) {
  Find("Near")->transform().SetPosition({0, 0, 7});
  Frames(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 6.5f, 0.02f);

  // No frame runs from here to the end of the test, so activation, removal and disabling must each
  // show in the very next ray.
  engine().FindByPath("/Off").front()->SetActive(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object()->name(), "Off");

  engine().DestroyNow(*Find("Off"));
  EXPECT_EQ(hit.object(), nullptr) << "a kept hit reads empty once its collider is gone";
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object()->name(), "Near");

  Find("Near")->GetComponent<Collider>()->SetEnabled(false);
  // Zone is nearer than Far, but a ray with default arguments passes through triggers.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object()->name(), "Far");
}

TEST_F(RaycastTest, ScaledAndOffsetShapes) {
  // Scaled by 4, the box spans -2 to 2 in y and 8 to 12 in z. The ray at y = 1.5 would miss it
  // unscaled, and from z = 20 it travels 8.
  Find("Far")->transform().SetLocalScale({4, 4, 4});
  Object& offset = engine().CreateObject("Offset");
  offset.SetActive(false);
  // The centre is set while the object is inactive, so the shape enters the world already offset.
  // Its top is at y = 3.5, which is 6.5 below the ray's start.
  offset.AddComponent<BoxCollider>()->center = {0, 3, 0};
  offset.transform().SetPosition({10, 0, 0});
  offset.SetActive(true);
  Frames(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1.5f, 20}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.object()->name(), "Far");
  EXPECT_NEAR(hit.distance, 8.0f, 0.02f);
  ASSERT_TRUE(Physics::Raycast({10, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object()->name(), "Offset");
  EXPECT_NEAR(hit.distance, 6.5f, 0.02f);
}

}  // namespace
}  // namespace mm::testing
