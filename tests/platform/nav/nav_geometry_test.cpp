// Whatever static geometry a scene holds, the navigation build on its worker thread ends with a mesh or
// one line saying why, never a crash or an allocation the size of the float range.
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/log.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/navigation.h"
#include "tests/testing/engine_fixture.h"

namespace mm::testing {
namespace {

using nlohmann::json;

// The box is centred on the object's position and its size is the full extent, not half of it.
json Box(const std::string& name, Vec3 centre, Vec3 size) {
  return {{"name", name},
          {"position", {centre.x, centre.y, centre.z}},
          {"components", {{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}}}};
}

// Centred half a unit below zero and 1 high, so its top face lies at y = 0, reaching from -10 to
// 10 in x and z.
const json kFloor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});

struct OddScene {
  const char* name;
  json objects;
  // Whether a mesh is expected. A collider that is left out doesn't decide this by itself: with a
  // floor beside it the mesh is still built.
  bool meshBuilt;
  const char* line;  // the one line about it, or ""
};

class OddSceneTest : public EngineTest, public ::testing::WithParamInterface<OddScene> {};

TEST_P(OddSceneTest, BuildsOrSaysWhyInOneLine) {
  const OddScene& c = GetParam();
  LogCapture log;
  // The parameter is const, so the agent is added to a copy.
  json objects = c.objects;
  objects.push_back({{"name", "Walker"}, {"position", {0, 0, 0}}, {"components", {{{"type", "NavMeshAgent"}}}}});
  LoadScene({{"objects", objects}});
  // The result is collected some frames after the scene loads. Asked sooner, IsReady could still
  // be false for a scene that does get its mesh.
  Frames(NavigationSystem::kBuildFrames + 2);
  EXPECT_EQ(Navigation::IsReady(), c.meshBuilt);
  if (*c.line) {
    EXPECT_EQ(log.Count(c.line), 1) << c.line;
  }
  // The general failure line appears exactly once when there is no mesh and not at all when there
  // is one, whatever was said about single colliders.
  EXPECT_EQ(log.Count("navigation mesh not built: "), c.meshBuilt ? 0 : 1);
}

// Finite, but close to the float limit of about 3.4e38. A box centred here with the same size ends
// at 3e38 + 1.5e38, which overflows to infinity, while that size centred on zero stays finite at
// 1.5e38. The "Beyond" and "Vast" cases therefore get different messages.
constexpr float kHuge = 3e38f;

// A box with one zero side is still a sheet with area and can be walked on. With two or three zero
// sides it is a line or a point and is left out.
INSTANTIATE_TEST_SUITE_P(
    Scenes, OddSceneTest,
    ::testing::Values(
        OddScene{"ZeroSizeBoxOnly", json::array({Box("Dot", {0, 0, 0}, {0, 0, 0})}), false,
                 "navigation: the collider of /Dot is left out: it has no area"},
        OddScene{"StickBoxOnly", json::array({Box("Stick", {0, 0, 0}, {0, 3, 0})}), false,
                 "navigation: the collider of /Stick is left out: it has no area"},
        OddScene{"FlatBoxOnly", json::array({Box("Sheet", {0, 0, 0}, {20, 0, 20})}), true, ""},
        OddScene{"FlatBoxOnAFloor", json::array({kFloor, Box("Sheet", {0, 1, 0}, {4, 0, 4})}), true, ""},
        OddScene{"BoxNearTheFloatLimit", json::array({kFloor, Box("Far", {kHuge, 0, 0}, {1, 1, 1})}), true,
                 "navigation: the collider of /Far is left out: it reaches beyond 100000 m of the world's centre"},
        OddScene{"BoxAsLargeAsTheFloats", json::array({Box("Vast", {0, 0, 0}, {kHuge, 1, kHuge})}), false,
                 "navigation: the collider of /Vast is left out: it reaches beyond 100000 m"},
        OddScene{"BoxSizeOverflowsToInfinity", json::array({kFloor, Box("Beyond", {kHuge, 0, 0}, {kHuge, 1, 1})}), true,
                 "navigation: the collider of /Beyond is left out: its place or size is not a number"}),
    [](const auto& info) { return std::string(info.param.name); });

// The builder is called with triangles straight from any caller, on any thread: it takes what it can use.
struct OddTriangles {
  const char* name;
  // Flat x, y, z triples, so vertex n starts at element 3n.
  std::vector<float> vertices;
  // Three vertex indices for each triangle.
  std::vector<int> triangles;
  bool meshBuilt;
};

// No engine fixture is needed, as the builder is called directly with plain arrays.
class OddTrianglesTest : public ::testing::TestWithParam<OddTriangles> {};

// A 20 x 20 floor at y = 0, vertices 0 to 3.
std::vector<float> FloorAnd(std::vector<float> more) {
  // The floor takes indices 0 to 3, so the first added vertex is number 4 and an added triangle is
  // written 4, 5, 6.
  std::vector<float> v = {-10, 0, -10, 10, 0, -10, 10, 0, 10, -10, 0, 10};
  v.insert(v.end(), more.begin(), more.end());
  return v;
}
// Two halves of the square sharing the diagonal from 0 to 2, both wound so that the cross product
// of their edges points up.
const std::vector<int> kFloorTriangles = {0, 2, 1, 0, 3, 2};
std::vector<int> FloorTrianglesAnd(std::vector<int> more) {
  std::vector<int> t = kFloorTriangles;
  t.insert(t.end(), more.begin(), more.end());
  return t;
}

TEST_P(OddTrianglesTest, BuildsFromWhatItCanUseOrSaysWhy) {
  const OddTriangles& c = GetParam();
  NavGeometry g{c.vertices, c.triangles};
  NavBuildResult r = BuildNavMesh(g, NavBuildSettings{});
  EXPECT_EQ(r.mesh != nullptr, c.meshBuilt) << r.error;
  // Mesh and error exclude each other: a build gives a mesh and no text, or a text and no mesh.
  EXPECT_EQ(r.error.empty(), c.meshBuilt) << r.error;
}

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kMax = std::numeric_limits<float>::max();

// Bad parts must not spoil good ones. Index 99 with four vertices, a NaN corner or a triangle
// whose width overflows costs that triangle and the floor is still built. Without a floor, three
// points on one line have no area and the build fails with a reason.
INSTANTIATE_TEST_SUITE_P(
    Geometry, OddTrianglesTest,
    ::testing::Values(OddTriangles{"Floor", FloorAnd({}), kFloorTriangles, true},
                      OddTriangles{"NanVertexBesideAFloor", FloorAnd({kNan, 0, 0, 1, 0, 0, 0, 0, 1}),
                                   FloorTrianglesAnd({4, 5, 6}), true},
                      OddTriangles{"UnusedVertexAtTheFloatLimit", FloorAnd({kMax, kMax, kMax}), kFloorTriangles, true},
                      OddTriangles{"TriangleAtTheFloatLimitBesideAFloor",
                                   FloorAnd({kMax, 0, 0, -kMax, 0, 0, 0, 0, kMax}), FloorTrianglesAnd({4, 5, 6}), true},
                      OddTriangles{"IndexOutOfRange", FloorAnd({}), FloorTrianglesAnd({0, 1, 99}), true},
                      OddTriangles{"OnlyALine", {0, 0, 0, 1, 0, 0, 2, 0, 0}, {0, 1, 2}, false},
                      OddTriangles{"OnlyOnePoint", {5, 5, 5}, {0, 0, 0}, false},
                      OddTriangles{"OnlyFarTriangles", {kMax, 0, 0, -kMax, 0, 0, 0, 0, kMax}, {0, 1, 2}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mm::testing
