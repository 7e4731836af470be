/*
 * Scenes made of box colliders and agents are loaded from JSON, the navigation mesh is built from
 * them over several frames, and then agents get destinations and walk while the tests watch
 * position, velocity and the log. Load returns after waiting for the mesh, so a test can give
 * orders right away. Whatever changes the ground later needs further frames before agents can use
 * it.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"
#include "tests/testing/engine_fixture.h"

namespace mm::testing {
namespace {

using nlohmann::json;

// `centre` is the middle of the box and `size` its full extent, so the top lies at centre.y +
// size.y / 2: for the floor, -0.5 + 0.5 = 0.
json Block(const std::string& name, Vec3 centre, Vec3 size) {
  return {{"name", name},
          {"position", {centre.x, centre.y, centre.z}},
          {"components", {{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}}}};
}

// `fields` is a copy that receives the type, so a caller passes just the settings that differ from
// the agent's defaults.
json Walker(const std::string& name, Vec3 at, json fields = json::object()) {
  fields["type"] = "NavMeshAgent";
  return {{"name", name}, {"position", {at.x, at.y, at.z}}, {"components", {fields}}};
}

// A 20 x 20 floor with its top at y = 0, and a wall across the middle from z = -6 to 6.
json Floor() { return Block("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
// It fills x from -0.5 to 0.5 and leaves 4 units of floor free at either end.
json Wall() { return Block("Wall", {0, 1, 0}, {1, 2, 12}); }

class AgentTest : public EngineTest {
 protected:
  void Load(json objects) {
    LoadScene({{"objects", objects}});
    WaitForMesh();
  }
  void WaitForMesh() {
    // The limit makes a build that never finishes fail the check below and not hang the test.
    for (int i = 0; i < NavigationSystem::kBuildFrames + 2 && !Navigation::IsReady(); ++i) Frames(1);
    ASSERT_TRUE(Navigation::IsReady());
  }
  // The name must belong to an object with an agent, as both lookups are dereferenced.
  NavMeshAgent& Agent(const char* name) { return *Find(name)->GetComponent<NavMeshAgent>(); }
  // Runs frames until the agent is within `near` of its destination (flat distance) or time runs out;
  // calls `each` after every frame.
  template <class F>
  bool WalkUntilThere(NavMeshAgent& a, float seconds, F&& each, float near = 0.3f) {
    // Counts 60 frames to the second. The frame runs before the distance is measured, so even an
    // agent that is already there moves through one frame.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      each();
      Vec3 p = a.transform().position(), d = a.destination();
      if (Vec2{p.x - d.x, p.z - d.z}.Length() < near) return true;
    }
    return false;
  }
};

TEST_F(AgentTest, WalksAroundAWallToItsDestination) {
  // The way round an end of the wall is about 15.6 units, some 4 s at this speed, so 15 s leaves
  // ample room.
  Load({Floor(), Wall(), Walker("Fox", {-5, 0, 0}, {{"speed", 4}})});
  NavMeshAgent& fox = Agent("Fox");
  ASSERT_TRUE(fox.isOnNavMesh());
  EXPECT_TRUE(fox.SetDestination({5, 0, 0}));
  float widest = 0;
  bool crossedWall = false;
  bool there = WalkUntilThere(fox, 15, [&] {
    Vec3 p = fox.transform().position();
    widest = std::max(widest, std::fabs(p.z));
    // Checked in every frame and kept once true, since the end position alone would not tell which
    // way the agent took.
    crossedWall |= std::fabs(p.x) < 0.5f && std::fabs(p.z) < 6;
  });
  EXPECT_TRUE(there);
  EXPECT_FALSE(crossedWall);
  EXPECT_GT(widest, 6) << "the way round the end of the wall";
  EXPECT_NEAR(fox.transform().position().y, 0, 0.25f) << "on the floor";
}

TEST_F(AgentTest, StopsAndResumes) {
  Load({Floor(), Walker("Deer", {-8, 0, -8}, {{"speed", 3}})});
  NavMeshAgent& deer = Agent("Deer");
  deer.SetDestination({8, 0, 8});
  Seconds(1);
  EXPECT_GT(deer.velocity().Length(), 2);
  deer.Stop();
  EXPECT_TRUE(deer.isStopped());
  // Leaves time to brake before the resting place is noted.
  Seconds(1);
  Vec3 held = deer.transform().position();
  EXPECT_LT(deer.velocity().Length(), 0.01f);
  Seconds(1);
  EXPECT_LT(Distance(deer.transform().position(), held), 0.01f) << "a stopped agent stays";
  // The destination is accepted while stopped but waits for Resume.
  deer.SetDestination({8, 0, 8});
  Seconds(0.5f);
  EXPECT_LT(Distance(deer.transform().position(), held), 0.01f) << "a new destination does not resume it";
  deer.Resume();
  EXPECT_FALSE(deer.isStopped());
  EXPECT_TRUE(WalkUntilThere(deer, 10, [] {}));
}

TEST_F(AgentTest, SpeedChangesApplyAndRotationFollowsTheWay) {
  // The high acceleration makes the speed settle well within the second, so the check sees the
  // limit and not the run-up.
  Load({Floor(), Walker("Wolf", {-8, 0, 0}, {{"speed", 1}, {"acceleration", 100}})});
  NavMeshAgent& wolf = Agent("Wolf");
  wolf.SetDestination({8, 0, 0});
  Seconds(1);
  EXPECT_NEAR(wolf.velocity().Length(), 1, 0.05f);
  // A plain field write, with no new destination: the agent has to notice it on its own while
  // walking.
  wolf.speed = 2;
  Seconds(1);
  EXPECT_NEAR(wolf.velocity().Length(), 2, 0.05f);
  EXPECT_GT(Dot(wolf.transform().forward(), {1, 0, 0}), 0.99f) << "it faces +x, the way it walks";
}

TEST_F(AgentTest, AgentsKeepApartWhenTheirWaysCross) {
  // They walk the same line towards each other, so neither can arrive without giving way.
  Load({Floor(), Walker("A", {-6, 0, 0}), Walker("B", {6, 0, 0})});
  Agent("A").SetDestination({6, 0, 0});
  Agent("B").SetDestination({-6, 0, 0});
  float closest = 100;
  for (int i = 0; i < 6 * 60; ++i) {
    Frames(1);
    closest = std::min(closest, Distance(Find("A")->transform().position(), Find("B")->transform().position()));
  }
  // Two radii make 1.0; the lower bound accepts a slight overlap in passing.
  EXPECT_GT(closest, 0.7f) << "two agents of radius 0.5 pass each other";
  EXPECT_LT(Distance(Find("A")->transform().position(), {6, 0, 0}), 0.5f);
  EXPECT_LT(Distance(Find("B")->transform().position(), {-6, 0, 0}), 0.5f);
}

TEST_F(AgentTest, OffTheMeshOrUnreachableLogsOnceAndStandsStill) {
  struct Case {
    const char* label;
    Vec3 start, destination;
    const char* line;
  };
  // The island spans x from 37 to 43 and the floor ends at 10, so the last destination has ground
  // under it but no way leads there.
  const Case cases[] = {
      {"agent off the mesh", {60, 0, 60}, {0, 0, 0}, "is not on the navigation mesh"},
      {"destination in the air", {-5, 0, 0}, {0, 50, 0}, "cannot reach"},
      {"destination on an island", {-5, 0, 0}, {40, 0, 0}, "cannot reach"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ResetProcessState();
    // Opened before loading, so lines logged while the mesh is built count as well.
    LogCapture log;
    Load({Floor(), Block("Island", {40, -0.5f, 0}, {6, 1, 6}), Walker("Bear", c.start)});
    NavMeshAgent& bear = Agent("Bear");
    for (int i = 0; i < 120; ++i) {
      // Asked again in all 120 frames, as game code may do; the log must still hold one line.
      bear.SetDestination(c.destination);
      Frames(1);
    }
    EXPECT_EQ(log.Count(c.line), 1);
    Vec3 p = bear.transform().position();
    EXPECT_LT(Vec2(p.x - c.start.x, p.z - c.start.z).Length(), 0.05f);
    EXPECT_LT(bear.velocity().Length(), 0.01f);
  }
}

TEST_F(AgentTest, ActivatingALevelGroupRebuildsTheMesh) {
  json level2 = Block("Level2", {40, -0.5f, 0}, {10, 1, 10});
  // Inactive ground is left out of the mesh, so the lion starts with nothing under it.
  level2["active"] = false;
  LogCapture log;
  Load({Floor(), level2, Walker("Lion", {40, 0, 0})});
  NavMeshAgent& lion = Agent("Lion");
  EXPECT_FALSE(lion.isOnNavMesh());
  engine().FindByPath("/Level2").front()->SetActive(true);
  // Switching the object on is all the test does; the rebuild must start from that and put the
  // waiting lion on the mesh.
  Frames(NavigationSystem::kBuildFrames + 1);
  ASSERT_TRUE(lion.isOnNavMesh());
  lion.SetDestination({43, 0, 3});
  EXPECT_TRUE(WalkUntilThere(lion, 5, [] {}));
  // The one line dates from before the ground appeared; walking afterwards adds none.
  EXPECT_EQ(log.Count("is not on the navigation mesh"), 1);
}

TEST_F(AgentTest, RemovingAnAgentAndMovingItByCodeIsSafe) {
  Load({Floor(), Walker("Gorilla", {-5, 0, -5}), Walker("Cheetah", {5, 0, 5})});
  Agent("Gorilla").SetDestination({5, 0, -5});
  Agent("Cheetah").SetDestination({-5, 0, 5});
  Frames(10);
  // Removed at once, in the middle of its walk, so the next frame must manage without it.
  engine().DestroyNow(*Find("Gorilla"));
  // The agent also keeps a position for its walk. The new place has to win over that, and the
  // earlier destination stays valid, as the last check shows.
  Find("Cheetah")->transform().SetPosition({0, 0, -8});
  Frames(1);
  EXPECT_LT(Distance(Find("Cheetah")->transform().position(), {0, 0, -8}), 0.2f) << "moved by code: warped";
  EXPECT_TRUE(WalkUntilThere(Agent("Cheetah"), 10, [] {}));
}

}  // namespace
}  // namespace mm::testing
