/*
 * The tests place a child under a parent with a fixed offset, a quarter turn and uneven scale,
 * then compare world and local values with results worked out by hand. SetUp builds that pair anew
 * for each test; later steps change one link of the chain and read the pose further down, so a
 * stale world value would show.
 */
#include "platform/engine/transform.h"

#include <gtest/gtest.h>

#include "tests/testing/engine_fixture.h"

namespace mm::testing {
namespace {

// Compares with a tolerance, since turning by an angle leaves small rounding errors.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // This pointer is used again after further objects are created, so it relies on a transform
    // keeping its address.
    parent = &engine().CreateObject("parent").transform();
    parent->SetLocalPosition({1, 2, 3});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 1, 3});
    child = &engine().CreateObject("child", parent).transform();
  }
  Transform* parent = nullptr;
  Transform* child = nullptr;
};

// The parent turns +X to -Z and +Z to +X, after stretching X by 2 and Z by 3.
TEST_F(TransformTest, ALocalPointGoesThroughTheParentsScaleRotationAndPosition) {
  struct Case {
    Vec3 local, world;
  };
  // Traced for (1, 1, 1): scaling gives (2, 1, 3), the turn makes that (3, 1, -2), and adding (1,
  // 2, 3) gives (4, 3, 1).
  for (auto [local, world] : {Case{{0, 0, 0}, {1, 2, 3}}, Case{{1, 0, 0}, {1, 2, 1}}, Case{{0, 0, 1}, {4, 2, 3}},
                              Case{{0, 1, 0}, {1, 3, 3}}, Case{{1, 1, 1}, {4, 3, 1}}}) {
    SCOPED_TRACE(::testing::Message() << "local " << local.x << "," << local.y << "," << local.z);
    child->SetLocalPosition(local);
    ExpectNear(child->position(), world);
    ExpectNear(parent->TransformPoint(local), world);
    ExpectNear(parent->InverseTransformPoint(world), local);
    // Moved away first; otherwise the child would already be at `world` and SetPosition would
    // prove nothing.
    child->SetLocalPosition({});
    child->SetPosition(world);
    ExpectNear(child->localPosition(), local);
  }
}

TEST_F(TransformTest, RotationsAndScalesCompose) {
  child->SetLocalEulerAngles({90, 0, 0});
  child->SetLocalScale({1, 2, 1});
  ExpectNear(child->forward(), Vec3::Down());
  ExpectNear(child->up(), Vec3::Right());
  // The scales multiply axis by axis, (2·1, 1·2, 3·1), without regard to the child's own turn.
  ExpectNear(child->lossyScale(), {2, 2, 3});
  child->SetRotation(Quat::Identity());
  ExpectNear(child->forward(), Vec3::Forward());
  // To face straight ahead under a parent turned by 90, the child needs -90, which is reported as
  // 270.
  ExpectNear(child->localEulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, MovingAnAncestorMovesEveryDescendant) {
  Transform& grandchild = engine().CreateObject("grandchild", child).transform();
  grandchild.SetLocalPosition({0, 0, 1});
  ExpectNear(grandchild.position(), {4, 2, 3});
  parent->SetLocalPosition({0, 0, 0});
  ExpectNear(grandchild.position(), {3, 0, 0});
  parent->SetLocalEulerAngles({0, 0, 0});
  // With the turn gone, the parent's Z scale of 3 still stretches the local offset of 1.
  ExpectNear(grandchild.position(), {0, 0, 3});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessToldNot) {
  child->SetLocalPosition({1, 0, 0});
  Vec3 world = child->position();
  Quat rotation = child->rotation();
  Transform& other = engine().CreateObject("other").transform();
  other.SetLocalPosition({-5, 0, 0});
  other.SetLocalEulerAngles({0, 0, 45});
  child->SetParent(&other);
  ExpectNear(child->position(), world);
  // Directions are compared and not the quaternions, because q and -q stand for the same rotation.
  ExpectNear(child->rotation() * Vec3::Forward(), rotation * Vec3::Forward());
  // With `false` the local values stay and the world pose may jump; without a parent the two are
  // the same.
  child->SetParent(nullptr, false);
  ExpectNear(child->position(), child->localPosition());
  EXPECT_EQ(&child->Root(), child);
}

}  // namespace
}  // namespace mm::testing
