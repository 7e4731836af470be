/*
 * Each test loads boxes, meshes and rigid bodies, runs the simulation in fixed frames and checks
 * where things end up. They cover forces and frozen rotation, settings and components changed
 * while running, the order in which body and collider appear, mesh shapes, and exact repetition.
 * Tests that loop over cases call ResetProcessState before each load, so that no case inherits
 * bodies from the one before; objects must be looked up again after it.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "tests/platform/physics/physics_test_scene.h"
#include "tests/testing/engine_fixture.h"

namespace mm::testing {
namespace {

// The frame length passed to Seconds and Frames, so one second is 50 frames.
constexpr float kStep = 0.02f;

class BodiesTest : public EngineTest {};

TEST_F(BodiesTest, FrozenRotationKeepsTheBodyUprightUnderOffCentreHits) {
  for (bool frozen : {true, false}) {
    SCOPED_TRACE(frozen ? "frozen" : "free");
    ResetProcessState();
    LoadScene({{"objects",
                {Box("Crate", {0, 0, 0}, {1, 1, 1},
                     {{"components", {Body({{"useGravity", false}, {"freezeRotation", frozen}})}}})}}});
    auto* body = Find("Crate")->GetComponent<Rigidbody>();
    // Pushing along z at (0.5, 0.5, 0) gives a turning impulse of (1, -1, 0). The torque below
    // adds (0, 3, 0), which leaves (1, 2, 0), so the two do not cancel and a free crate must turn.
    body->AddForceAtPosition({0, 0, 2}, {0.5f, 0.5f, 0}, ForceMode::Impulse);
    body->AddTorque({0, 3, 0}, ForceMode::Impulse);
    Seconds(1, kStep);
    const Transform& t = Find("Crate")->transform();
    EXPECT_GT(t.position().z, 1.5f) << "the push moves it either way";
    if (frozen) {
      EXPECT_LT(Angle(t.rotation(), Quat{}), 0.01f);
      EXPECT_LT(body->angularVelocity().Length(), 1e-4f);
    } else {
      EXPECT_GT(Angle(t.rotation(), Quat{}), 10.0f);
    }
  }
}

TEST_F(BodiesTest, ForceModesScaleByMassAsNamed) {
  // Impulse is divided by the mass, 4 / 2 = 2, while VelocityChange ignores it and gives 4.
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one second of a 4-unit push on a 2 kg body
  };
  const Case cases[] = {{ForceMode::Impulse, 2}, {ForceMode::VelocityChange, 4}};
  for (const Case& c : cases) {
    ResetProcessState();
    LoadScene({{"objects",
                {Box("Puck", {0, 0, 0}, {1, 1, 1}, {{"components", {Body({{"useGravity", false}, {"mass", 2}})}}})}}});
    Find("Puck")->GetComponent<Rigidbody>()->AddForce({4, 0, 0}, c.mode);
    Seconds(1, kStep);
    EXPECT_NEAR(Find("Puck")->GetComponent<Rigidbody>()->velocity().x, c.expectedSpeed, 0.01f);
    // Nothing slows the puck, so after one second the distance equals the speed.
    EXPECT_NEAR(Find("Puck")->transform().position().x, c.expectedSpeed, 0.05f);
  }
}

TEST_F(BodiesTest, KinematicAndSettingsChangedAtRunTime) {
  LoadScene({{"objects",
              {Box("Ground", {0, -0.5f, 0}, {20, 1, 20}),
               Box("Lift", {0, 3, 0}, {1, 1, 1}, {{"components", {Body({{"isKinematic", true}})}}})}}});
  Seconds(1, kStep);
  Object& lift = *Find("Lift");
  EXPECT_FLOAT_EQ(lift.transform().position().y, 3) << "kinematic bodies ignore gravity";
  // Written straight to the field after the body already exists; the following steps have to pick
  // it up.
  lift.GetComponent<Rigidbody>()->isKinematic = false;
  Seconds(2, kStep);
  // Half the unit box above the ground's top at 0.
  EXPECT_NEAR(lift.transform().position().y, 0.5f, 0.02f) << "it now falls and lands";
  // The box has been at rest and may be asleep, so a new position alone would leave it hanging in
  // the air.
  lift.transform().SetPosition({5, 4, 0});
  Seconds(2, kStep);
  EXPECT_NEAR(lift.transform().position().x, 5, 0.01f) << "moving the transform teleports the body";
  EXPECT_NEAR(lift.transform().position().y, 0.5f, 0.02f) << "and wakes it to fall again";
}

TEST_F(BodiesTest, RigidBodyRemovedLeavesAStaticCollider) {
  LoadScene({{"objects", {Box("Rock", {0, 3, 0}, {1, 1, 1}, {{"components", {Body()}}})}}});
  // Gives the rock some speed, so that its stop below is due to the removal and not to a body that
  // never moved.
  Seconds(0.2f, kStep);
  Object& rock = *Find("Rock");
  engine().Destroy(*rock.GetComponent<Rigidbody>());
  // One frame lets the removal take effect before the height is noted.
  Frames(1, kStep);
  float y = rock.transform().position().y;
  EXPECT_LT(y, 3);
  Seconds(0.5f, kStep);
  // Compared without drift, as a static collider must not move at all.
  EXPECT_FLOAT_EQ(rock.transform().position().y, y);
  // The rock is the only object in the scene, so a hit proves its collider outlived the body.
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
}

TEST_F(BodiesTest, BodyAndColliderJoinInAnyOrder) {
  using Setup = void (*)(Engine&);
  // The lambdas capture nothing and so convert to plain function pointers; the engine comes in as
  // an argument, fresh after each reset.
  const std::pair<const char*, Setup> orders[] = {
      {"body listed first",
       [](Engine& e) {
         json doc = {
             {"objects",
              {{{"name", "Rock"}, {"position", {0, 3, 0}}, {"components", {Body(), {{"type", "BoxCollider"}}}}}}}};
         ASSERT_TRUE(e.LoadSceneFromJson("Test", doc, "Test.json"));
       }},
      {"body added to a static collider",
       [](Engine& e) {
         json doc = {{"objects", {Box("Rock", {0, 3, 0}, {1, 1, 1})}}};
         ASSERT_TRUE(e.LoadSceneFromJson("Test", doc, "Test.json"));
         // The frame lets the collider take part as a static one first, so adding the body has to
         // convert it.
         e.Frame(kStep);
         e.Find("Rock")->AddComponent<Rigidbody>();
       }},
  };
  for (const auto& [label, setup] : orders) {
    SCOPED_TRACE(label);
    ResetProcessState();
    setup(engine());
    Seconds(0.5f, kStep);
    Object& rock = *Find("Rock");
    // Asserted before the fall, since a body without its collider could fall just as well.
    ASSERT_NE(rock.GetComponent<Collider>()->attachedRigidbody(), nullptr);
    EXPECT_LT(rock.transform().position().y, 2.0f) << "it falls";
  }
}

// A heap of crates tumbling onto each other; where they come to rest after two seconds.
std::vector<Vec3> TumbleHeap(Engine& engine) {
  json objects = json::array({Box("Ground", {0, -0.5f, 0}, {20, 1, 20})});
  // Crates are 0.8 high and 0.9 apart, so none overlap at the start, and the uneven sideways
  // shifts make the stack topple. Crate 5, for example, starts at (0.3, 5.5, 0.1).
  for (int i = 0; i < 12; ++i)
    objects.push_back(
        Box("Crate",
            {0.15f * static_cast<float>(i % 3), 1.0f + 0.9f * static_cast<float>(i), 0.1f * static_cast<float>(i % 4)},
            {0.8f, 0.8f, 0.8f}, {{"components", {Body()}}}));
  EXPECT_TRUE(engine.LoadSceneFromJson("Heap", {{"objects", objects}}, "Heap.json"));
  for (int i = 0; i < 100; ++i) engine.Frame(kStep);
  std::vector<Vec3> out;
  // Root order is part of the result, so two runs match only if the objects come in the same order
  // too.
  for (Object* o : engine.ActiveScene().roots()) out.push_back(o->transform().position());
  return out;
}

TEST_F(BodiesTest, ARunAfterAResetRepeatsExactly) {
  std::vector<Vec3> first = TumbleHeap(engine());
  ResetProcessState();
  // Compared without tolerance: the slightest state carried over the reset would change the
  // tumbling and show. engine() is called again here and not kept from before the reset.
  EXPECT_EQ(TumbleHeap(engine()), first);
}

TEST_F(BodiesTest, MeshColliderFromThePrimitive) {
  // The plane is a flat mesh at y = 0, so a ball of radius 0.5 and a unit cube both come to rest
  // with their centres at 0.5.
  LoadScene({{"objects",
              {{{"name", "Floor"}, {"components", {{{"type", "MeshCollider"}, {"mesh", "Plane"}}}}},
               {{"name", "Ball"},
                {"position", {2, 2, 2}},
                {"components", {{{"type", "SphereCollider"}, {"radius", 0.5}}, Body()}}},
               {{"name", "Rock"},
                {"position", {-2, 2, -2}},
                {"components", {{{"type", "MeshCollider"}, {"mesh", "Cube"}}, Body()}}}}}});
  Seconds(3, kStep);
  EXPECT_NEAR(Find("Ball")->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(Find("Rock")->transform().position().y, 0.5f, 0.08f) << "a simulated mesh uses its hull";
  RaycastHit hit;
  // Just inside the edge at x = 5, and away from the ball and the rock, so the ray can meet
  // nothing but the floor. The ray at 5.1 passes beside it.
  ASSERT_TRUE(Physics::Raycast({4.9f, 3, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object()->name(), "Floor");
  EXPECT_FALSE(Physics::Raycast({5.1f, 3, 0}, {0, -1, 0})) << "the plane is 10 units wide";
}

TEST_F(BodiesTest, UnknownPrimitiveIsALoadError) {
  LogCapture log;
  json doc = {{"objects", {{{"name", "Floor"}, {"components", {{{"type", "MeshCollider"}, {"mesh", "Plnae"}}}}}}}};
  EXPECT_FALSE(engine().LoadSceneFromJson("Broken", doc, "Broken.json"));
  // The message has to name both the wrong value and the field that holds it, so a typing error in
  // a scene can be found.
  EXPECT_TRUE(log.Contains("Plnae"));
  EXPECT_TRUE(log.Contains("mesh"));
}

}  // namespace
}  // namespace mm::testing
