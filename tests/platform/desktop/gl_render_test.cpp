/*
 * Fills a RenderList by hand, renders it with GlRenderer and judges the pixels or draw statistics
 * that come back. The fixture sets up a camera, a background colour and one directional light; a
 * test then adds meshes and lights and calls Draw. The list keeps its contents between draws, so a
 * test can draw, change one thing and compare the two pictures. The tests outside the fixture open
 * a small window of their own to build shaders, or need none at all.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>

#include "platform/render/gl_renderer.h"
#include "platform/render/light_reach.h"
#include "tests/platform/desktop/gl_test_support.h"

namespace mm {
namespace {

using testing::GlTest;
using testing::PixelAt;

class GlRenderTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A fatal assertion leaves just the function it stands in, so a failed base SetUp still
    // returns here; going on would use a window that may not exist.
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(renderer_.Init(window_->dialect(), error)) << error;
    list_.hasCamera = true;
    list_.clearColor = {0.19f, 0.3f, 0.47f, 1};
    list_.projection = Mat4::Perspective(60, static_cast<float>(kWidth) / kHeight, 0.3f, 1000);
    // With no rotation the view runs along +z, so things at a z above -6 lie in front of the eye.
    Look({0, 1.6f, -6}, Quat::Identity());
    // This light is lights[0]. Tests that want lamps alone clear the list before they add any.
    list_.lights.push_back({LightType::Directional, {}, Vec3{0.4f, -0.8f, 0.45f}.Normalized(), {1, 0.95f, 0.85f}, 1, 0});
  }
  // The view matrix takes world space to camera space, hence the inverse of the camera's own
  // placement. The eye is stored beside it, so move the camera through here to keep the two in
  // step.
  void Look(Vec3 eye, Quat rotation) {
    list_.eye = eye;
    list_.view = Mat4::TRS(eye, rotation, Vec3::One()).Inverse();
  }
  RgbImage Draw() {
    renderer_.Render(list_, environment_, kWidth, kHeight);
    return ReadFramebuffer(kWidth, kHeight);
  }
  // The render model hands over see-through meshes in their own list, back to front.
  void Add(PrimitiveMesh mesh, Vec3 at, Vec3 size, Color color, Quat rotation = Quat::Identity()) {
    (color.a < 1 ? list_.transparent : list_.opaque).push_back({mesh, Mat4::TRS(at, rotation, size), color, 0});
  }
  // The reference points into the vector, so adding another light may leave it dangling.
  LightItem& PointLight(Vec3 at, Color color, float intensity, float range) {
    return list_.lights.emplace_back(LightItem{LightType::Point, at, Vec3::Forward(), color, intensity, range});
  }
  // Members of a derived class are destroyed before those of its base, so the renderer goes while
  // the base's window_ is still there.
  GlRenderer renderer_;
  GlEnvironment environment_;
  RenderList list_;
};

TEST_F(GlRenderTest, RangeSceneLooksLikeItsPicture) {
  Add(PrimitiveMesh::Plane, {0, 0, 10}, {4, 1, 4}, {0.35f, 0.5f, 0.25f});
  Add(PrimitiveMesh::Box, {0, 0.75f, 2}, {3, 0.1f, 1}, {0.55f, 0.36f, 0.2f});  // table top
  for (float x : {-1.3f, 1.3f}) Add(PrimitiveMesh::Box, {x, 0.35f, 2}, {0.1f, 0.7f, 0.8f}, {0.4f, 0.26f, 0.15f});
  // An alpha of 0.55 makes Add put these in the transparent list, so the picture covers blending
  // too.
  for (float x : {-1.0f, -0.3f, 0.4f, 1.1f})
    Add(PrimitiveMesh::Cylinder, {x, 1.05f, 2}, {0.18f, 0.25f, 0.18f}, {0.2f, 0.7f, 0.3f, 0.55f});
  Add(PrimitiveMesh::Cylinder, {2.5f, 1.6f, 6}, {1.2f, 0.05f, 1.2f}, {0.6f, 0.62f, 0.66f},
      Quat::Euler(90, 0, 0));  // a metal plate facing the player
  Add(PrimitiveMesh::Sphere, {-2.5f, 0.5f, 5}, {1, 1, 1}, {0.8f, 0.2f, 0.2f});
  Add(PrimitiveMesh::Capsule, {-1, 1, 8}, {0.6f, 0.6f, 0.6f}, {0.7f, 0.5f, 0.3f});
  PointLight({0, 2.5f, 1}, {1, 0.6f, 0.3f}, 2, 6);
  // The eight particles climb in a slanted row, from (-2.5, 1.2) to (-1.45, 1.9) at z = 5.
  for (int i = 0; i < 8; ++i)
    list_.particles.push_back({{-2.5f + 0.15f * static_cast<float>(i), 1.2f + 0.1f * static_cast<float>(i), 5}, 0.25f,
                                {0.9f, 0.9f, 0.9f, 0.6f}});
  list_.lines.push_back({{-3, 0.02f, 4}, {3, 0.02f, 4}, {1, 1, 0, 1}});
  testing::ExpectLooksLike(Draw(), "range_scene");
}

TEST_F(GlRenderTest, OpaqueMeshesDrawInOneCallPerShape) {
  // Odd numbers give 30 boxes and even ones 30 spheres, in ten columns and six rows. Each has its
  // own colour, so one call per shape holds only if colour is passed per instance and doesn't
  // split the batch.
  for (int i = 0; i < 60; ++i)
    Add(i % 2 ? PrimitiveMesh::Box : PrimitiveMesh::Sphere, {static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10) + 2},
        {0.5f, 0.5f, 0.5f}, {static_cast<float>(i) / 60, 0.5f, 0.5f});
  Draw();
  EXPECT_EQ(renderer_.stats().drawCalls, 1 + 2);  // the sky, boxes, spheres
  // The sky adds a draw call but no instance.
  EXPECT_EQ(renderer_.stats().instances, 60);
}

TEST_F(GlRenderTest, SeeThroughMeshesBlendOverOpaqueOnesBehindThem) {
  // Drawn before the box, the glass would hide it: the depth test would reject the box.
  Add(PrimitiveMesh::Box, {0, 1.6f, -4}, {1, 1, 0.01f}, {0, 0, 1, 0.5f});
  // Seen from z = -6, the glass at -4 stands before the box, whose near face is at -1. The box
  // goes to the opaque list although it is added second, so the order of the Add calls doesn't
  // decide what is drawn first.
  Add(PrimitiveMesh::Box, {0, 1.6f, 0}, {2, 2, 2}, {1, 0, 0});
  testing::Rgb centre = PixelAt(Draw(), kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, 40) << "the box behind the glass is hidden";
  EXPECT_GT(centre.b, 80) << "the glass is missing";
}

TEST_F(GlRenderTest, PointLightIntensityBrightensWhatItLightsAndAllGoesBackWhenItIsGone) {
  list_.lights.clear();  // no sun
  Add(PrimitiveMesh::Plane, {0, 0, 0}, {1, 1, 1}, {0.8f, 0.8f, 0.8f});
  // Looking 30 degrees down from a height of 1.6, the view centre meets the ground 1.6 / tan 30 =
  // 2.77 units ahead, at z = -3.23, almost straight below the lamp.
  Look({0, 1.6f, -6}, Quat::Euler(30, 0, 0));
  const int unlit = PixelAt(Draw(), kWidth / 2, kHeight / 2).g;
  PointLight({0, 1, -3.2f}, {1, 1, 1}, 0.5f, 4);  // above where the view centre meets the ground
  int dim = PixelAt(Draw(), kWidth / 2, kHeight / 2).g;
  list_.lights[0].intensity = 2.5f;
  int bright = PixelAt(Draw(), kWidth / 2, kHeight / 2).g;
  EXPECT_GT(dim, unlit + 10);
  EXPECT_GT(bright, dim + 40);
  list_.lights.clear();
  // Exact equality is fair here: the list is the same as for the first draw, so a different value
  // would mean that light state was carried over from an earlier frame.
  EXPECT_EQ(PixelAt(Draw(), kWidth / 2, kHeight / 2).g, unlit);
}

// Cut into pieces that each have only the lamps near them, a lamp-lit ground looks as it did whole: a
// lamp left out of a piece adds nothing there, and the pieces leave no gap between them.
TEST_F(GlRenderTest, ALitGroundCutIntoPiecesLooksAsItDidWhole) {
  // Six lamps in two rows, each entered twice: as a light to draw and as a reach to cut by.
  // Position and range must agree in both, or a piece could lose a lamp that still lights it.
  std::vector<PointReach> lamps;
  for (float z : {4.0f, 12.0f, 20.0f})
    for (float x : {-4.0f, 4.0f}) {
      PointLight({x, 1.5f, z}, {1, 0.85f, 0.6f}, 3, 7);
      lamps.push_back({{x, 1.5f, z}, 7});
    }
  Look({0, 1.6f, -2}, Quat::Euler(15, 0, 0));
  // The box is 1 thick and centred at -0.5, so its top lies at height 0. The turn of 10 degrees
  // keeps its edges off the world axes, so cuts must follow the box's own.
  const Mat4 ground = Mat4::TRS({0, -0.5f, 12}, Quat::Euler(0, 10, 0), {30, 1, 40});
  const Color grass{0.4f, 0.5f, 0.3f};
  list_.opaque.push_back({PrimitiveMesh::Box, ground, grass, 12});
  const RgbImage whole = Draw();
  list_.opaque.clear();
  const BoxCuts cuts(ground, lamps);
  // The check on fewer below needs at least five pieces to be able to pass.
  ASSERT_GT(cuts.Count(), 4);
  int fewer = 0;
  for (int i = 0; i < cuts.Count(); ++i) {
    MeshItem& piece = list_.opaque.emplace_back(MeshItem{PrimitiveMesh::Box, cuts.Piece(i), grass, 12});
    // One bit stands for each lamp that reaches the piece, so the popcount is the number of lamps
    // it keeps, out of six.
    piece.lights = LightsReaching(piece.world, LocalBoxOf(PrimitiveMesh::Box), lamps);
    fewer += std::popcount(piece.lights) < 3;
  }
  EXPECT_GT(fewer, 4) << "pieces with only the lamps near them";
  const RgbImage cut = Draw();
  EXPECT_GT(renderer_.stats().drawCalls, 3);
  int differing = 0, lit = 0;
  // Each pixel is three bytes, and its worst channel decides. A difference of 2 in 255 passes as
  // rounding, while 3 is already 1.2%.
  for (size_t p = 0; p < whole.pixels.size(); p += 3) {
    int most = 0;
    for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(whole.pixels[p + c] - cut.pixels[p + c]));
    differing += most > 2;
    lit += whole.pixels[p] > 120;
  }
  // Two black pictures would match as well, so enough pixels must have a bright red channel for
  // the comparison to mean something.
  EXPECT_GT(lit, 2000) << "the lamps light the ground";
  EXPECT_LT(differing, 20) << "pixels off by more than 1%";
}

TEST_F(GlRenderTest, FarObjectsFadeIntoTheFog) {
  Color red{1, 0, 0};
  Add(PrimitiveMesh::Box, {0, 1.6f, 2}, {1, 1, 1}, red);
  testing::Rgb near = PixelAt(Draw(), kWidth / 2, kHeight / 2);
  // The box grows 40 times as it moves from 8 to 406 units away, so it still covers the centre
  // pixel, and it stays inside the far plane at 1000. What changes is the amount of fog.
  list_.opaque[0].world = Mat4::TRS({0, 1.6f, 400}, Quat::Identity(), {40, 40, 40});
  testing::Rgb far = PixelAt(Draw(), kWidth / 2, kHeight / 2);
  EXPECT_GT(near.r - near.b, 100);
  EXPECT_LT(std::abs(far.r - far.b), 60) << "a far red box keeps its colour through the fog";
}

TEST(ScreenshotTest, UnwritablePathIsAnErrorNamingIt) {
  // The image itself is valid, 2 x 2 pixels of 3 bytes, which leaves the path as the reason for
  // failure.
  RgbImage image{2, 2, std::vector<std::uint8_t>(12, 128)};
  std::string error;
  EXPECT_FALSE(WritePng(image, "/nonexistent-dir/shot.png", error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
}

TEST(ShaderDialectTest, SceneShadersBuildAsGlesToo) {
  std::string error;
  auto window = Window::Open({.width = 64, .height = 64, .hidden = true, .dialect = ShaderDialect::Es300}, error);
  ASSERT_TRUE(window) << error;
  EXPECT_NE(window->GlVersion().find("OpenGL ES 3"), std::string::npos) << window->GlVersion();
  // Declared after the window, so it is destroyed first, while the context still exists.
  GlRenderer renderer;
  EXPECT_TRUE(renderer.Init(ShaderDialect::Es300, error)) << error;
}

TEST_F(GlRenderTest, WithoutACameraOnlyTheBackgroundShows) {
  list_.hasCamera = false;
  list_.clearColor = {1, 0, 0, 1};
  // The box would fill the centre pixel with green if meshes were drawn without a camera.
  Add(PrimitiveMesh::Box, {0, 1.6f, 0}, {2, 2, 2}, {0, 1, 0});
  testing::Rgb centre = PixelAt(Draw(), kWidth / 2, kHeight / 2);
  EXPECT_EQ(centre.r, 255);
  EXPECT_EQ(centre.g, 0);
}

TEST(ShaderDialectTest, CompileErrorNamesTheShaderAndStage) {
  std::string error;
  auto window = Window::Open({.width = 64, .height = 64, .hidden = true}, error);
  ASSERT_TRUE(window) << error;
  // The vertex shader is valid and the fragment shader uses an undeclared name, so the error has
  // to name the fragment stage.
  GlProgram p = GlProgram::Build("broken", "void main() { gl_Position = vec4(0.0); }",
                                 "void main() { undefined_name = 1.0; }", ShaderDialect::Desktop330, error);
  EXPECT_FALSE(p.valid());
  EXPECT_NE(error.find("broken fragment shader"), std::string::npos) << error;
}

}  // namespace
}  // namespace mm
