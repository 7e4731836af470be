/*
 * Checks which contact callbacks reach the two sides of a trigger zone or a landing, and how
 * often, by stepping small scenes and comparing the logged lines. One group moves a sphere through
 * a zone by its transform, and the other lets a box fall on a floor. Log lines pile up in a list
 * shared by the whole process, so it is cleared before each scene. Tests that run several cases
 * also reset the process state between them.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/engine/time.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "tests/platform/physics/physics_test_scene.h"
#include "tests/testing/engine_fixture.h"

namespace mm::testing {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

json Log(const std::string& label, const std::string& onContact = "") {
  return {{"type", "ContactLog"}, {"label", label}, {"onContact", onContact}};
}

std::vector<std::string> EventsOf(const std::string& label) {
  std::vector<std::string> out;
  // The space after the label keeps "zone" from also matching a label such as "zone2".
  for (const auto& e : ContactEvents())
    if (e.starts_with(label + " ")) out.push_back(e);
  return out;
}

class ContactsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The list is static, so lines of an earlier test would still be in it.
    ContactEvents().clear();
  }
  // A trigger zone at the origin and a small mover outside it, moved by its transform.
  void LoadZone(json moverBody, const std::string& zoneAction = "") {
    // The sphere's near side is at x = -2.75 and the zone ends at x = -1, so the first frame logs
    // nothing.
    json mover = {{"name", "Mover"},
                  {"position", {-3, 0, 0}},
                  {"components", {{{"type", "SphereCollider"}, {"radius", 0.25}}, moverBody, Log("mover")}}};
    LoadScene({{"objects",
                {Trigger(Box("Zone", {0, 0, 0}, {2, 2, 2}, {{"components", {Log("zone", zoneAction)}}})), mover}}});
    Frames(1, kStep);
  }
  void MoveTo(float x) {
    Find("Mover")->transform().SetPosition({x, 0, 0});
    // One frame of kStep is one physics step, so each position is seen by one step.
    Frames(1, kStep);
  }
};

TEST_F(ContactsTest, TriggerEnterStayExitAcrossSteps) {
  const std::pair<const char*, json> movers[] = {
      {"kinematic body", Body({{"isKinematic", true}})},
      {"simulated body without gravity", Body({{"useGravity", false}})},
  };
  for (const auto& [label, body] : movers) {
    SCOPED_TRACE(label);
    ResetProcessState();
    ContactEvents().clear();
    LoadZone(body);
    MoveTo(0);
    MoveTo(0.2f);
    MoveTo(3);
    MoveTo(3.2f);
    // Enter and the first stay come from the same step, at x = 0. The step at 0.2 adds the second
    // stay, the one at 3 the exit, and the one at 3.2 nothing.
    std::vector<std::string> zone = {"zone enter Mover", "zone stay Mover", "zone stay Mover", "zone exit Mover"};
    std::vector<std::string> mover = {"mover enter Zone", "mover stay Zone", "mover stay Zone", "mover exit Zone"};
    EXPECT_EQ(EventsOf("zone"), zone);
    EXPECT_EQ(EventsOf("mover"), mover);
  }
}

TEST_F(ContactsTest, StayComesOncePerPhysicsStepNotPerFrame) {
  LoadZone(Body({{"isKinematic", true}}));
  MoveTo(0);
  ContactEvents().clear();
  // A single frame of 0.06 s holds three steps of 0.02 s. The list was cleared after the enter, so
  // three stays are all it may contain.
  Frames(1, 3 * kStep);
  EXPECT_EQ(EventsOf("zone").size(), 3u);
  Time::SetScale(0);
  Frames(5, kStep);
  EXPECT_EQ(EventsOf("zone").size(), 3u) << "no steps while time stands still";
}

TEST_F(ContactsTest, StaticColliderInsideATriggerReportsNothing) {
  // A second log takes the place of the body, which leaves the mover with a collider but no
  // Rigidbody.
  LoadZone({{"type", "ContactLog"}, {"label", "unused"}});
  MoveTo(0);
  MoveTo(0.1f);
  EXPECT_TRUE(ContactEvents().empty()) << "two colliders without a rigid body never meet";
}

TEST_F(ContactsTest, LayersThatIgnoreEachOtherNeverMeetUntilTheyNoLongerDo) {
  LoadZone(Body({{"isKinematic", true}}));
  Find("Zone")->SetLayer(15);
  Find("Mover")->SetLayer(14);
  // The pair has no order: it is set as 14 and 15, then read and lifted as 15 and 14.
  Physics::IgnoreLayerCollision(14, 15);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(15, 14));
  MoveTo(0);
  MoveTo(0.1f);
  EXPECT_TRUE(ContactEvents().empty());
  Physics::IgnoreLayerCollision(15, 14, false);
  MoveTo(0.2f);
  // The mover has been inside the zone for two steps already, yet the first step after the rule is
  // lifted counts as an enter.
  EXPECT_EQ(EventsOf("zone"), (std::vector<std::string>{"zone enter Mover", "zone stay Mover"}));
}

TEST_F(ContactsTest, ExitWhenEitherSideLeavesTheWorld) {
  struct Way {
    const char* label;
    void (*leave)(Object&);
    int staysBefore;  // a removal at the end of the frame comes after that frame's step
  };
  const Way ways[] = {
      {"removed now", [](Object& o) { Engine::Get().DestroyNow(o); }, 1},
      {"removed at the end of the frame", [](Object& o) { Engine::Get().Destroy(o); }, 2},
      {"deactivated", [](Object& o) { o.SetActive(false); }, 1},
      {"collider disabled", [](Object& o) { o.GetComponent<Collider>()->SetEnabled(false); }, 1},
  };
  // Each pair names the object that leaves and the label of the log that stays behind to report
  // it.
  const std::pair<const char*, const char*> sides[] = {{"Mover", "zone"}, {"Zone", "mover"}};
  for (const auto& [leaving, staying] : sides)
    for (const auto& [label, leave, staysBefore] : ways) {
      SCOPED_TRACE(std::string(leaving) + " " + label);
      ResetProcessState();
      ContactEvents().clear();
      LoadZone(Body({{"isKinematic", true}}));
      MoveTo(0);
      leave(*engine().FindByPath(std::string("/") + leaving).front());
      // More steps than the exit needs, so a second exit or a late stay would show up in the exact
      // comparison.
      Frames(3, kStep);
      std::string prefix = std::string(staying) + " ";
      std::vector<std::string> seen = {prefix + "enter " + leaving};
      seen.insert(seen.end(), static_cast<size_t>(staysBefore), prefix + "stay " + leaving);
      seen.push_back(prefix + "exit " + leaving);
      EXPECT_EQ(EventsOf(staying), seen);
    }
}

TEST_F(ContactsTest, RemovingInsideATriggerCallbackIsSafe) {
  const char* actions[] = {"destroyOther", "deactivateOther", "destroySelf", "deactivateSelf"};
  for (const char* action : actions) {
    SCOPED_TRACE(action);
    ResetProcessState();
    ContactEvents().clear();
    LoadZone(Body({{"isKinematic", true}}), action);
    MoveTo(0);
    Frames(3, kStep);
    auto zone = EventsOf("zone");
    ASSERT_FALSE(zone.empty());
    EXPECT_EQ(zone.front(), "zone enter Mover");
    // The zone acts during the enter, before the stay of that same step, so neither side may log a
    // stay.
    for (const auto& e : ContactEvents()) EXPECT_EQ(e.find("stay"), std::string::npos) << e;
    // A range, because the mover may be removed before or after its own enter is delivered.
    EXPECT_LE(EventsOf("mover").size(), 2u) << "at most its own enter and exit";
  }
}

// Keeps the first collision it is told of.
struct Probe : Component {
  Collision seen;
  bool got = false;
  void OnCollisionEnter(const Collision& c) override {
    // The exchange returns the old value, so the copy is made on the first call and skipped on
    // later ones.
    if (!std::exchange(got, true)) seen = c;
  }
};
MM_REGISTER(Probe) {}

class FallTest : public ContactsTest {
 protected:
  // The ground's top is at y = -0.5 + 0.5 = 0. The bottle is 0.4 high and starts with its centre
  // at 2, so it falls 1.8 and comes to rest with its centre at 0.2.
  void LoadFall(const std::string& bottleAction = "") {
    LoadScene({{"objects",
                {Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, {{"tag", "Ground"}, {"components", {Log("ground")}}}),
                 Box("Bottle", {0, 2, 0}, {0.2f, 0.4f, 0.2f},
                     {{"tag", "Bottle"}, {"components", {Body(), Log("bottle", bottleAction)}}})}}});
  }
};

TEST_F(FallTest, CollisionEnterOnceWithTheOtherObjectsTag) {
  LoadFall();
  Seconds(3, kStep);
  // The first "Ground" is the tag and the second the name. One line in three seconds means that
  // resting on the ground gives no further enter.
  std::vector<std::string> bottle = {"bottle hit Ground Ground"};
  std::vector<std::string> ground = {"ground hit Bottle Bottle"};
  EXPECT_EQ(EventsOf("bottle"), bottle);
  EXPECT_EQ(EventsOf("ground"), ground);
  Object& b = *Find("Bottle");
  EXPECT_NEAR(b.transform().position().y, 0.2f, 0.02f) << "the transform follows the body";
  EXPECT_LT(Angle(b.transform().rotation(), Quat{}), 1.0f);
  EXPECT_TRUE(b.GetComponent<Rigidbody>()->IsSleeping());
}

TEST_F(FallTest, CollisionReportsPointNormalAndImpactSpeed) {
  LoadFall();
  // Added before the first frame, so it is in place when the bottle lands.
  auto* probe = Find("Bottle")->AddComponent<Probe>();
  Seconds(2, kStep);
  ASSERT_TRUE(probe->got);
  EXPECT_NEAR(probe->seen.point.y, 0, 0.05f);
  EXPECT_NEAR(Distance(probe->seen.normal, {0, 1, 0}), 0, 0.01f) << "from the ground towards the bottle";
  // Negative because the bottle moves down relative to the ground it hits.
  EXPECT_LT(probe->seen.relativeVelocity.y, -5.0f) << "falling 1.8 m gives about 6 m/s";
}

TEST_F(FallTest, RemovingInsideACollisionCallbackIsSafe) {
  const char* actions[] = {"destroySelf", "deactivateSelf", "destroyOther", "deactivateOther"};
  for (const char* action : actions) {
    SCOPED_TRACE(action);
    ResetProcessState();
    ContactEvents().clear();
    LoadFall(action);
    Seconds(2, kStep);
    // Whichever object goes, the bottle has logged its hit before acting, and no second one
    // follows.
    EXPECT_EQ(EventsOf("bottle").size(), 1u);
    // The ground's callback may come before or after the bottle's action, so it can be lost.
    EXPECT_LE(EventsOf("ground").size(), 1u);
    bool groundGone = std::string(action).ends_with("Other");
    RaycastHit hit;
    // The ray reaches down to y = -95. In two seconds the bottle falls about 20 m at most, so it
    // is still within range.
    bool anything = Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 100);
    if (groundGone) {
      ASSERT_TRUE(anything) << "the bottle falls on";
      EXPECT_EQ(hit.object()->name(), "Bottle");
      EXPECT_LT(hit.point.y, -2.0f);
    } else {
      // With the bottle gone or inactive, the ray passes the place where it stood and meets the
      // ground.
      ASSERT_TRUE(anything);
      EXPECT_EQ(hit.object()->name(), "Ground");
    }
  }
}

}  // namespace
}  // namespace mm::testing
