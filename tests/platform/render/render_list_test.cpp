/*
 * Checks what CollectRenderList puts into a RenderList for the scene as it stands: which meshes,
 * lights, particles and lines are listed, in what order and with which values. The fixture makes
 * the tagged main camera, its Mesh helper adds coloured primitives ahead of it, and a test then
 * collects into the fixture's list and reads the items back. Some tests collect into the same list
 * more than once, so a collection has to replace what the last one left. The last test leaves the
 * list alone and follows how long DebugLines keeps a line.
 */
#include "platform/render/render_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/debug_lines.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

// The camera keeps the pose it was created with, and the tests count on that being the origin
// looking along +Z: a mesh at z = 10 is expected at depth 10.
class RenderListTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Object& cam = engine().CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>()->backgroundColor = Color::Green();
  }
  // Puts a red primitive with renderer type R straight ahead at the given z. An alpha below 1
  // sends it to the transparent list, the default of 1 to the opaque one. The reference is to the
  // component on the new object, so it must not be used once that object is destroyed.
  template <class R = MeshRenderer>
  R& Mesh(const char* name, float z, float alpha = 1, PrimitiveMesh kind = PrimitiveMesh::Box) {
    Object& o = engine().CreateObject(name);
    o.transform().SetPosition({0, 0, z});
    auto* r = o.AddComponent<R>();
    r->mesh = kind;
    r->color = {1, 0, 0, alpha};
    return *r;
  }
  RenderList list;
};

// Keeps the list order, so one comparison checks the sorting and the number of items together.
std::vector<float> Depths(const std::vector<MeshItem>& items) {
  std::vector<float> out;
  for (auto& i : items) out.push_back(i.depth);
  return out;
}

// The creation order 30, 5, 10, 20 matches neither expected order, so it cannot pass for sorting.
// Solids are wanted nearest first, 10 then 30; glass is wanted farthest first, 20 then 5, as
// blending needs what lies behind to be drawn already.
TEST_F(RenderListTest, SolidsComeFrontToBackAndGlassBackToFront) {
  Mesh("far", 30);
  Mesh("glassNear", 5, 0.3f);
  Mesh("near", 10);
  Mesh("glassFar", 20, 0.5f, PrimitiveMesh::Sphere);
  CollectRenderList(list);
  ASSERT_TRUE(list.hasCamera);
  EXPECT_EQ(list.clearColor, Color::Green());
  EXPECT_EQ(Depths(list.opaque), (std::vector<float>{10, 30}));
  EXPECT_EQ(Depths(list.transparent), (std::vector<float>{20, 5}));
  EXPECT_EQ(list.transparent[0].mesh, PrimitiveMesh::Sphere);
  // Row 3 of the matrix holds the translation, so this is the world z of the farther glass.
  EXPECT_FLOAT_EQ(list.transparent[0].world.m[3][2], 20);
}

// The camera looks along +Z with a 60 degree view: what lies wholly outside it is left out, whatever
// reaches into it is kept, and a round shape small on the screen is drawn coarse.
TEST_F(RenderListTest, ShapesOutsideTheViewAreLeftOutAndSmallRoundOnesDrawnCoarse) {
  // Half of a 60 degree view is about 2.9 units at depth 5 (5 * tan 30), so x = 30 is far to the
  // side until a scale of 60 makes the sphere reach in. Detail follows size against distance: 1 at
  // 200 is coarse, while 40 at 200 and 1 at 10 are full.
  struct Case {
    const char* name;
    Vec3 at;
    float scale;
    bool listed;
    // Compared only for a listed row; in the others it is a filler.
    MeshDetail detail;
  } cases[] = {
      {"ahead", {0, 0, 10}, 1, true, MeshDetail::Full},
      {"behind", {0, 0, -5}, 1, false, MeshDetail::Full},
      {"beside", {30, 0, 5}, 1, false, MeshDetail::Full},
      {"big and beside, reaching in", {30, 0, 5}, 60, true, MeshDetail::Full},
      {"far ahead", {0, 0, 200}, 1, true, MeshDetail::Coarse},
      {"far and big", {0, 0, 200}, 40, true, MeshDetail::Full},
      {"beyond the far plane", {0, 0, 2000}, 1, false, MeshDetail::Full},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeshRenderer& r = Mesh(c.name, 0, 1, PrimitiveMesh::Sphere);
    r.transform().SetPosition(c.at);
    r.transform().SetLocalScale({c.scale, c.scale, c.scale});
    CollectRenderList(list);
    ASSERT_EQ(list.opaque.size(), c.listed ? 1u : 0u);
    if (c.listed) {
      EXPECT_EQ(list.opaque[0].detail, c.detail);
    }
    // Without this the sphere would still be in the scene for the next row and upset its count of
    // one or none.
    engine().DestroyNow(r.object());
  }
}

// Covers three ways of being left out: a disabled renderer, an inactive object and a disabled
// skinned renderer. Enabling the last one brings back depth 14 alone.
TEST_F(RenderListTest, OnlyActiveEnabledRenderersAreListed) {
  MeshRenderer& hidden = Mesh("hidden", 10);
  Mesh("parked", 12).object().SetActive(false);
  auto& body = Mesh<SkinnedMeshRenderer>("Soldier", 14);
  hidden.SetEnabled(false);
  body.SetEnabled(false);
  CollectRenderList(list);
  EXPECT_TRUE(list.opaque.empty());
  body.SetEnabled(true);
  CollectRenderList(list);
  EXPECT_EQ(Depths(list.opaque), (std::vector<float>{14}));
}

TEST_F(RenderListTest, ChildrenAreListedWithTheirWorldPose) {
  MeshRenderer& body = Mesh("Body", 10);
  Object& leg = engine().CreateObject("Leg", &body.transform());
  leg.transform().SetLocalPosition({0, -1, 0});
  leg.AddComponent<MeshRenderer>()->mesh = PrimitiveMesh::Cylinder;
  // A turn of 90 degrees about z takes (x, y) to (-y, x), so the offset (0, -1) becomes (1, 0). If
  // the local offset were listed instead, x would be 0.
  body.transform().SetEulerAngles({0, 0, 90});  // the leg swings out to the side
  CollectRenderList(list);
  ASSERT_EQ(list.opaque.size(), 2u);
  // Both items lie at depth 10, so sorting by depth does not settle their order and the leg is
  // picked by its mesh.
  const MeshItem& legItem = list.opaque[0].mesh == PrimitiveMesh::Cylinder ? list.opaque[0] : list.opaque[1];
  Vec3 at = legItem.world.MultiplyPoint({});
  EXPECT_NEAR(at.x, 1, 1e-5f);
  EXPECT_NEAR(at.y, 0, 1e-5f);
}

TEST_F(RenderListTest, LightsParticlesAndLinesAreListed) {
  Object& sun = engine().CreateObject("Sun");
  sun.transform().SetEulerAngles({90, 0, 0});
  auto* light = sun.AddComponent<Light>();
  light->type = LightType::Directional;
  light->intensity = 2;
  auto* sparks = engine().CreateObject("Sparks").AddComponent<ParticleSystem>();
  // With a burst of 3 and no steady rate, Play alone has to yield exactly three particles; no
  // frame runs before the list is collected.
  sparks->burst = 3;
  sparks->rateOverTime = 0;
  sparks->startSize = 0.25f;
  sparks->Play();
  DebugLines::Line({0, 0, 0}, {0, 0, 20}, Color::Green());
  CollectRenderList(list);
  ASSERT_EQ(list.lights.size(), 1u);
  EXPECT_EQ(list.lights[0].type, LightType::Directional);
  EXPECT_NEAR(list.lights[0].direction.y, -1, 1e-5f) << "pitched down 90 degrees, it shines downwards";
  ASSERT_EQ(list.particles.size(), 3u);
  EXPECT_FLOAT_EQ(list.particles[0].size, 0.25f);
  ASSERT_EQ(list.lines.size(), 1u);
  EXPECT_EQ(list.lines[0].color, Color::Green());
}

// The camera looks along +Z: a point light whose reach lies wholly outside the view lights no pixel and is
// left out; one reaching into it stays, and the sun always does.
TEST_F(RenderListTest, PointLightsReachingNothingInViewAreLeftOut) {
  struct Case {
    const char* name;
    LightType type;
    Vec3 at;
    float range;
    bool listed;
  };
  // A row is later recognised by its light's position, so no two rows may share one; the y of 1
  // keeps the two reaching rows apart from their unlisted neighbours. From z = -5 a range of 3
  // ends at z = -2, still behind the camera, while a range of 6 ends at z = 1. From x = 50 a range
  // of 45 comes in to x = 5 at depth 10.
  const Case cases[] = {
      {"ahead", LightType::Point, {0, 0, 10}, 1, true},
      {"behind", LightType::Point, {0, 0, -5}, 3, false},
      {"behind, reaching ahead", LightType::Point, {0, 1, -5}, 6, true},
      {"beside", LightType::Point, {50, 0, 10}, 5, false},
      {"beside, reaching into the view", LightType::Point, {50, 1, 10}, 45, true},
      {"past the far plane", LightType::Point, {0, 0, 5000}, 10, false},
      {"sun behind", LightType::Directional, {0, 0, -50}, 1, true},
  };
  for (const Case& c : cases) {
    Object& o = engine().CreateObject(c.name);
    o.transform().SetPosition(c.at);
    auto* light = o.AddComponent<Light>();
    light->type = c.type;
    light->range = c.range;
  }
  CollectRenderList(list);
  std::vector<Vec3> listed;
  for (const LightItem& l : list.lights) listed.push_back(l.position);
  for (const Case& c : cases)
    EXPECT_EQ(std::find(listed.begin(), listed.end(), c.at) != listed.end(), c.listed) << c.name;
}

// Each mesh gets a bit for each point light that reaches it, by the lights' order among the point lights
// (the sun takes none); an opaque box the lamps reach is listed as pieces, a see-through one stays whole.
TEST_F(RenderListTest, MeshesCarryTheLightsThatReachThemAndALitBoxComesInPieces) {
  Object& sun = engine().CreateObject("Sun");
  sun.AddComponent<Light>()->type = LightType::Directional;
  // The left lamp is made first and takes bit 0, value 1; the right one takes bit 1, value 2. Each
  // stands 2 above the ground with a reach of 5, so it lights about 4.6 units to either side of x
  // = -6 or 6, which leaves dark ground between and beyond them.
  for (float x : {-6.0f, 6.0f}) {
    Object& lamp = engine().CreateObject("Lamp");
    lamp.transform().SetPosition({x, 2, 20});
    lamp.AddComponent<Light>()->range = 5;
  }
  // This ball is 1.4 units from the right lamp and 11 from the left, so its bits are 2.
  // SetPosition replaces the z given to Mesh.
  Mesh("ball by the right lamp", 20, 1, PrimitiveMesh::Sphere).transform().SetPosition({5, 1, 20});
  Mesh("ball far off", 20, 1, PrimitiveMesh::Sphere).transform().SetPosition({0, 1, 60});
  Mesh("glass", 20, 0.5f).transform().SetLocalScale({40, 1, 40});
  MeshRenderer& ground = Mesh("ground", 20);
  ground.transform().SetPosition({0, -0.5f, 20});
  ground.transform().SetLocalScale({40, 1, 40});
  CollectRenderList(list);
  ASSERT_EQ(list.lights.size(), 3u);
  ASSERT_EQ(list.transparent.size(), 1u);
  // The glass spans both lamps: 1 | 2 = 3. The sun is in the list of lights but adds no bit.
  EXPECT_EQ(list.transparent[0].lights, 3u);
  std::vector<std::uint32_t> balls, pieces;
  // The ground is the only opaque box, so whatever is not a sphere is one of its pieces. The balls
  // come in depth order, 20 before 60, hence 2 and then 0.
  for (const MeshItem& m : list.opaque) (m.mesh == PrimitiveMesh::Sphere ? balls : pieces).push_back(m.lights);
  EXPECT_EQ(balls, (std::vector<std::uint32_t>{2u, 0u}));
  ASSERT_GT(pieces.size(), 4u);
  EXPECT_NE(std::find(pieces.begin(), pieces.end(), 1u), pieces.end()) << "a piece by the left lamp alone";
  EXPECT_NE(std::find(pieces.begin(), pieces.end(), 0u), pieces.end()) << "a piece out of both lamps' reach";
  EXPECT_TRUE(std::is_sorted(list.opaque.begin(), list.opaque.end(),
                             [](const MeshItem& a, const MeshItem& b) { return a.depth < b.depth; }));
}

TEST_F(RenderListTest, WithoutAMainCameraNothingIsListed) {
  Mesh("box", 10);
  // The camera object still exists; being inactive is enough for it not to count.
  Find("Main Camera")->SetActive(false);
  CollectRenderList(list);
  EXPECT_FALSE(list.hasCamera);
  EXPECT_TRUE(list.opaque.empty());
}

TEST_F(RenderListTest, CollectingAgainReusesTheStorage) {
  // Odd i gives a solid and even i a see-through mesh, so 25 solids stand at z = 1 to 49.
  for (int i = 0; i < 50; ++i) Mesh("m", static_cast<float>(i), i % 2 ? 1.0f : 0.5f);
  CollectRenderList(list);
  // Equal data pointers after the second collection show that the vectors were emptied without
  // giving up their memory.
  const MeshItem* opaque = list.opaque.data();
  const MeshItem* transparent = list.transparent.data();
  CollectRenderList(list);
  EXPECT_EQ(list.opaque.data(), opaque);
  EXPECT_EQ(list.transparent.data(), transparent);
  EXPECT_EQ(list.opaque.size(), 25u);
}

TEST_F(RenderListTest, DebugLinesLastTheirTimeInGameSeconds) {
  DebugLines::Line({}, {1, 0, 0});
  // A ray is kept as a line from its start to the start plus the direction, here ending at (0, 2,
  // 0).
  DebugLines::Ray({}, {0, 2, 0}, Color::Red(), 0.5f);
  EXPECT_EQ(DebugLines::All().size(), 2u);
  EXPECT_FLOAT_EQ(DebugLines::All()[1].to.y, 2);
  Frames(1);
  ASSERT_EQ(DebugLines::All().size(), 1u) << "a line without a duration is gone the next frame";
  // 29 frames have passed after this and 31 after the next step; the two checks stand on either
  // side of 30 frames, which is half a second at sixty frames a second.
  Frames(28);
  EXPECT_EQ(DebugLines::All().size(), 1u);
  Frames(2);
  EXPECT_TRUE(DebugLines::All().empty());
  // Ten seconds are far from over, so only the reset can remove this line.
  DebugLines::Line({}, {1, 0, 0}, Color::White(), 10);
  ResetProcessState();
  EXPECT_TRUE(DebugLines::All().empty());
}

}  // namespace
}  // namespace mm
