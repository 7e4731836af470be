/*
 * Checks how a camera maps world points to screen pixels, how pixels turn back into rays, and
 * which camera counts as the main one. The tests build cameras through one fixture helper and
 * mostly compare results within small tolerances. A screen point carries its pixel in x and y,
 * with y growing upwards from the bottom edge, and its depth along the view in z. Apart from the
 * test that sets its own size, the expected pixels rest on a 1280 by 720 screen.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/screen.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

class CameraTest : public testing::EngineTest {
 protected:
  Camera& NewCamera(Vec3 at, Vec3 euler, const char* tag = "MainCamera") {
    Object& o = engine().CreateObject("Cam");
    o.SetTag(tag);
    o.transform().SetPosition(at);
    o.transform().SetEulerAngles(euler);
    return *o.AddComponent<Camera>();
  }
};

void ExpectNear(Vec3 got, Vec3 want, float tol, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

TEST_F(CameraTest, WorldPointsInFrontLandOnTheirPixels) {
  Camera& cam = NewCamera({}, {});
  float edge = 10 * std::tan(30 * kDeg2Rad);  // 60 degrees of view: half of it above the middle
  float aspect = 1280.0f / 720.0f;
  struct Case {
    Vec3 world, screen;
  };
  // At depth 10 the view reaches 10 * tan(30) = 5.77 up and 5.77 * 1.78 = 10.26 sideways, so x =
  // 5.13 lands halfway to the right edge, at 640 + 320 = 960.
  for (auto c : {Case{{0, 0, 10}, {640, 360, 10}}, Case{{0, edge, 10}, {640, 720, 10}},
                 Case{{-edge * aspect, -edge, 10}, {0, 0, 10}}, Case{{edge * aspect / 2, 0, 10}, {960, 360, 10}},
                 Case{{0, 0, 0.3f}, {640, 360, 0.3f}}})
    ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 0.01f, "world " + std::to_string(c.world.y));
}

TEST_F(CameraTest, PointsBehindTheCameraComeOutMirroredWithNegativeDepth) {
  Camera& cam = NewCamera({}, {});
  Vec3 front = cam.WorldToScreenPoint({2, 1, 10});
  // Dividing by a negative depth flips both offsets from the middle: the front point lies about
  // 125 pixels right of 640, this one as far to the left.
  Vec3 behind = cam.WorldToScreenPoint({2, 1, -10});
  EXPECT_FLOAT_EQ(behind.z, -10);
  EXPECT_NEAR(behind.x - 640, -(front.x - 640), 0.01f);
  EXPECT_NEAR(behind.y - 360, -(front.y - 360), 0.01f);
  // A point on the camera's own plane stays finite.
  Vec3 side = cam.WorldToScreenPoint({1, 0, 0});
  EXPECT_TRUE(std::isfinite(side.x) && std::isfinite(side.y));
}

TEST_F(CameraTest, ThePoseOfTheCameraAndTheScreenSizeAreFollowed) {
  Screen::SetSize(800, 600);
  Camera& cam = NewCamera({5, 1, 0}, {0, 90, 0});  // looks along +X
  ExpectNear(cam.WorldToScreenPoint({15, 1, 0}), {400, 300, 10}, 0.01f, "ahead");
  EXPECT_LT(cam.WorldToScreenPoint({15, 1, 3}).x, 400) << "+Z is to the left when facing +X";
  EXPECT_GT(cam.WorldToScreenPoint({15, 3, 0}).y, 300);
}

TEST_F(CameraTest, ScreenRaysStartOnTheNearPlaneAndPassThroughTheirPixel) {
  Camera& cam = NewCamera({1, 2, 3}, {20, -35, 0});
  Ray centre = cam.ScreenPointToRay({640, 360, 0});
  ExpectNear(centre.direction, cam.transform().forward(), 1e-5f, "centre");
  ExpectNear(centre.origin, Vec3{1, 2, 3} + cam.transform().forward() * 0.3f, 1e-5f, "near plane");
  for (Vec3 px : {Vec3{0, 0, 0}, Vec3{1280, 720, 0}, Vec3{100, 650, 0}}) {
    Ray r = cam.ScreenPointToRay(px);
    EXPECT_NEAR(r.direction.Length(), 1, 1e-5f);
    // Every point along the ray has to project to the same pixel, so the distance of 25 is
    // arbitrary.
    Vec3 back = cam.WorldToScreenPoint(r.GetPoint(25));
    EXPECT_NEAR(back.x, px.x, 0.05f);
    EXPECT_NEAR(back.y, px.y, 0.05f);
  }
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
  EXPECT_EQ(Camera::main(), nullptr);
  NewCamera({}, {}, "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = NewCamera({}, {});
  Camera& second = NewCamera({}, {});
  EXPECT_EQ(Camera::main(), &first);
  // Disabling the component and deactivating its object each rule a camera out, so the answer
  // moves to the second one and then to null.
  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  second.object().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace mm
