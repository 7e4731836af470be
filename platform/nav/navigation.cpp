/*
 * Keeps one navigation mesh for the scene and walks the enabled agents over it with a Detour
 * crowd. Every update first installs or starts a mesh build, then hands changed transforms,
 * parameters and destinations to the crowd, steps it, and copies the resulting positions back to
 * the transforms. An agent's crowdIndex_ ties it to the crowd: it is -1 while the agent is not in
 * it, and is set back to -1 before a crowd is freed. Polygons are labelled by connected piece when
 * a mesh is installed, so unreachable destinations are refused without a path search.
 */
#include "platform/nav/navigation.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <future>
#include <sstream>
#include <vector>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics_world.h"

namespace mm {

namespace {

// Lengths in metres, speeds in metres per second.
constexpr int kMaxAgents = 512;                 // in the crowd at once; more stand still, with a warning
constexpr int kMaxQueryNodes = 2048;            // searched per path query; longer searches give partial paths
constexpr float kSearchExtents[3] = {2, 4, 2};  // how far from the mesh a point may be, half sizes
constexpr float kWarpTolerance = 0.01f;         // a transform moved further than this by code is a warp
constexpr float kMinTurningSpeed = 0.1f;        // slower agents keep their heading
// A destination that moved less than this (or a fifth of the way left, when more) slides the end of the
// path instead of planning anew; far chasers then replan seldom and not all in the same frame.
constexpr float kRetargetDistance = 1;
constexpr float kRetargetShare = 0.2f;
// Avoidance looks at neighbours within a few body widths only, which keeps large crowds cheap; paths are
// straightened over a longer stretch. Both in agent radii.
constexpr float kAvoidanceRangeRadii = 6;
constexpr float kPathOptimisationRadii = 30;
constexpr float kSeparationWeight = 2;  // how strongly agents keep apart, against following their path
// Avoidance samples few directions (divisions per ring, rings, refinements): cheap and good enough for
// animals walking in the open. Set on profile 0, the one every agent uses.
constexpr unsigned char kAvoidanceProfile = 0;
constexpr unsigned char kAvoidanceDivisions = 5;
constexpr unsigned char kAvoidanceRings = 2;
constexpr unsigned char kAvoidanceDepth = 1;

// Lays a Vec3 out as the float array Detour reads. As a temporary it lives until the end of the
// full expression, long enough for the call it is passed to.
struct Point {
  float v[3];
  explicit Point(Vec3 p) : v{p.x, p.y, p.z} {}
};
Vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

// Leaves height out, so that a destination somewhat above or below the ground can still be within
// the stopping distance.
float FlatDistance(Vec3 a, Vec3 b) { return Vec2{a.x - b.x, a.z - b.z}.Length(); }

std::string Describe(Vec3 p) {
  std::ostringstream s;
  s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return s.str();
}

struct CrowdFree {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
  dtCrowdAgentParams p{};
  // The crowd is set up for agents of at most kMaxRadius, so a larger radius must not reach it.
  // The ranges below grow from the clamped value: 0.5 m gives 3 m for avoidance and 15 m for
  // straightening paths.
  p.radius = Clamp(a.radius, NavMeshAgent::kMinRadius, NavMeshAgent::kMaxRadius);
  p.height = a.height;
  p.maxAcceleration = a.acceleration;
  p.maxSpeed = a.speed;
  p.collisionQueryRange = p.radius * kAvoidanceRangeRadii;
  p.pathOptimizationRange = p.radius * kPathOptimisationRadii;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = kAvoidanceProfile;
  p.separationWeight = kSeparationWeight;
  return p;
}

// Compares just the fields taken from the agent; the others are constants or follow from the
// radius. A further agent field read in ParamsOf has to be added here, or changes to it will not
// reach the crowd.
bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
         a.maxSpeed == b.maxSpeed;
}

// True while a path search is under way. A new request would discard that search, so an agent
// after a moving target might never get a path.
bool Planning(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// The query and the crowd hold pointers into the mesh. Members are destroyed in reverse order, so
// declaring the mesh first makes it the last of the three to go.
struct NavigationSystem::Impl {
  NavMeshPtr mesh;
  std::unique_ptr<dtNavMeshQuery, CrowdFree> query;
  std::unique_ptr<dtCrowd, CrowdFree> crowd;
  dtQueryFilter filter;
  std::vector<NavMeshAgent*> agents;
  std::vector<int> islands;  // per polygon: which connected piece of the mesh it belongs to
  std::future<NavBuildResult> build;
  int buildFrame = 0;
  // Stands for no build yet, so that the first poll starts one.
  unsigned builtVersion = ~0u;
  bool rebuildAsked = false;

  // ---- the mesh

  void PollBuild(const NavBuildSettings& settings) {
    // A build begun in frame 10 is installed in frame 13, however fast the worker was. Taking the
    // result leaves the future invalid, so the lines below can start the next build in the same
    // call.
    if (build.valid() && Time::FrameCount() - buildFrame >= kBuildFrames) Install(build.get());
    unsigned version = PhysicsWorld::Get().StaticGeometryVersion();
    // A change during a build is not lost: the version still differs, or the request is still set,
    // once the running build has been installed.
    if (build.valid() || (version == builtVersion && !rebuildAsked)) return;
    builtVersion = version;
    rebuildAsked = false;
    buildFrame = Time::FrameCount();
    // The captures are evaluated here, on the calling thread, so the scene is read before the
    // worker starts and the worker has its own copies of geometry and settings.
    build =
        std::async(std::launch::async, [g = GatherStaticGeometry(), settings] { return BuildNavMesh(g, settings); });
  }

  void Install(NavBuildResult result) {
    // The indices belong to the crowd about to be freed, and VelocityOf and Halt would use them on
    // the next one.
    for (NavMeshAgent* a : agents) a->crowdIndex_ = -1;
    crowd.reset();
    query.reset();
    // The former mesh goes even when the build failed; agents then stand still until a later build
    // succeeds.
    mesh = std::move(result.mesh);
    if (!mesh) {
      if (!result.error.empty()) Log::Error("navigation mesh not built: " + result.error);
      return;
    }
    query.reset(dtAllocNavMeshQuery());
    crowd.reset(dtAllocCrowd());
    if (dtStatusFailed(query->init(mesh.get(), kMaxQueryNodes)) ||
        !crowd->init(kMaxAgents, NavMeshAgent::kMaxRadius, mesh.get())) {
      Log::Error("navigation mesh not usable: out of memory");
      crowd.reset();
      query.reset();
      mesh.reset();
      return;
    }
    // Has to follow the crowd's init, which fills the avoidance profiles with their defaults.
    LowCostAvoidance();
    LabelIslands();
    for (NavMeshAgent* a : agents) Place(*a);
  }

  // Polygons joined by links share an island; a destination on another island cannot be reached.
  void LabelIslands() {
    // The mesh is a single tile, so tile 0 holds all its polygons. The cast picks the const
    // overload of getTile, the public one.
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh).getTile(0);
    islands.assign(static_cast<size_t>(tile->header->polyCount), -1);
    std::vector<unsigned> open;
    int next = 0;
    // Flood fill from each polygon not yet labelled: with 0-1-2 linked and 3-4 linked, the labels
    // come out as 0, 0, 0, 1, 1.
    for (size_t seed = 0; seed < islands.size(); ++seed) {
      if (islands[seed] >= 0) continue;
      islands[seed] = next;
      open.assign(1, static_cast<unsigned>(seed));
      while (!open.empty()) {
        const dtPoly& poly = tile->polys[open.back()];
        open.pop_back();
        for (unsigned k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
          unsigned neighbour = mesh->decodePolyIdPoly(tile->links[k].ref);
          if (islands[neighbour] >= 0) continue;
          // Labelled when pushed rather than when popped, so a polygon enters the stack once
          // however many neighbours lead to it.
          islands[neighbour] = next;
          open.push_back(neighbour);
        }
      }
      ++next;
    }
  }

  // Needs a reference that Nearest really found; callers test for 0 first.
  int IslandOf(dtPolyRef ref) const { return islands[mesh->decodePolyIdPoly(ref)]; }

  void LowCostAvoidance() {
    // Starts from the profile as it is, so the weights not named here keep their values.
    dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(kAvoidanceProfile);
    p.adaptiveDivs = kAvoidanceDivisions;
    p.adaptiveRings = kAvoidanceRings;
    p.adaptiveDepth = kAvoidanceDepth;
    crowd->setObstacleAvoidanceParams(kAvoidanceProfile, &p);
  }

  // Returns 0 when there is no mesh or nothing lies within the search box. The point is meaningful
  // only with a nonzero result; pass null when it is not wanted.
  dtPolyRef Nearest(Vec3 p, float* onMesh) const {
    dtPolyRef ref = 0;
    float scratch[3];
    if (!query) return 0;
    query->findNearestPoly(Point(p).v, kSearchExtents, &filter, &ref, onMesh ? onMesh : scratch);
    return ref;
  }

  // ---- agents

  void Place(NavMeshAgent& a) {
    float at[3];
    if (!Nearest(a.transform().position(), at)) {
      // The exchange sets the flag and tells whether it was set before, which limits the warning
      // to once until the agent has been placed again.
      if (!std::exchange(a.warnedOffMesh_, true))
        Log::Warning("navigation agent " + a.object().Path() + " is not on the navigation mesh; it stands still");
      return;
    }
    dtCrowdAgentParams params = ParamsOf(a);
    a.crowdIndex_ = crowd->addAgent(at, &params);
    if (a.crowdIndex_ < 0) {
      if (!std::exchange(a.warnedOffMesh_, true))
        Log::Warning("navigation agent " + a.object().Path() + " has no room in the crowd; it stands still");
      return;
    }
    a.warnedOffMesh_ = false;
    a.transform().SetPosition(ToVec(at));
    // Read back from the transform rather than taken from `at`, because Prepare compares with what
    // the transform returns, and rounding should not pass for a warp.
    a.placedAt_ = a.transform().position();
    // A new crowd entry has no target, so a destination from before has to be handed over again.
    a.pending_ = a.hasDestination_;
  }

  void Unplace(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0 && crowd) crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
  }

  // Drops the crowd's target but keeps the destination, which is tried again after a new
  // SetDestination, a warp or a new mesh. The warning may come again once a destination has been
  // accepted in between.
  void Unreachable(NavMeshAgent& a) {
    if (!std::exchange(a.warnedUnreachable_, true))
      Log::Warning("navigation agent " + a.object().Path() + " cannot reach " + Describe(a.destination_) +
                   "; it stands still");
    crowd->resetMoveTarget(a.crowdIndex_);
    a.pending_ = false;
  }

  void Prepare(NavMeshAgent& a) {
    // Code has moved the transform since the last update. Removing and adding the agent puts it at
    // the new place with a fresh corridor; if that place is off the mesh, it stays out of the
    // crowd.
    if (Distance(a.transform().position(), a.placedAt_) > kWarpTolerance) {
      Unplace(a);
      Place(a);
    }
    if (a.crowdIndex_ < 0) return;
    // Fetched after a possible warp, which may have changed the index.
    dtCrowdAgent& ca = *crowd->getEditableAgent(a.crowdIndex_);
    dtCrowdAgentParams params = ParamsOf(a);
    if (!SameParams(params, ca.params)) crowd->updateAgentParameters(a.crowdIndex_, &params);
    // While a search runs the flag stays set, and the destination in force when it ends is the one
    // used.
    if (a.pending_ && !a.stopped_ && !Planning(ca.targetState)) Retarget(a, ca);
  }

  void Retarget(NavMeshAgent& a, dtCrowdAgent& ca) {
    a.pending_ = false;
    Vec3 d = a.destination_;
    // Already close enough, so no path is planned and the agent does not set off.
    if (a.stoppingDistance > 0 && FlatDistance(ToVec(ca.npos), d) <= a.stoppingDistance) {
      crowd->resetMoveTarget(a.crowdIndex_);
      return;
    }
    // With 50 m to go the destination may shift by up to 10 m before a new plan is made; with 3 m
    // to go the share is 0.6 m and the minimum of 1 m applies.
    float slack = std::max(kRetargetDistance, kRetargetShare * Distance(ToVec(ca.npos), d));
    if (ca.targetState == DT_CROWDAGENT_TARGET_VALID && !ca.partial && Distance(d, a.requested_) < slack) {
      // requested_ is left alone here, so small shifts add up against the last planned destination
      // and in the end force a new plan.
      ca.corridor.moveTargetPosition(Point(d).v, query.get(), &filter);
      // The corridor's end moves along the surface and may stop short of the destination; the
      // crowd's target must match where it really ended.
      dtVcopy(ca.targetPos, ca.corridor.getTarget());
      return;
    }
    float target[3];
    dtPolyRef ref = Nearest(d, target);
    // The test for 0 guards IslandOf. Without the island test Detour would search and return a
    // partial path towards the nearest point it can reach.
    if (!ref || IslandOf(ref) != IslandOf(ca.corridor.getFirstPoly())) {
      Unreachable(a);
      return;
    }
    a.warnedUnreachable_ = false;
    crowd->requestMoveTarget(a.crowdIndex_, ref, target);
    a.requested_ = d;
  }

  void Follow(NavMeshAgent& a, float dt) {
    if (a.crowdIndex_ < 0) return;
    const dtCrowdAgent& ca = *crowd->getAgent(a.crowdIndex_);
    // Resetting the target also ends the failed state, so this does not run again every frame.
    // `ca` refers to the crowd's own record, so the test below sees the new state.
    if (ca.targetState == DT_CROWDAGENT_TARGET_FAILED) Unreachable(a);
    Vec3 at = ToVec(ca.npos);
    if (a.hasDestination_ && !a.stopped_ && a.stoppingDistance > 0 && ca.targetState == DT_CROWDAGENT_TARGET_VALID &&
        FlatDistance(at, a.destination_) <= a.stoppingDistance)
      crowd->resetMoveTarget(a.crowdIndex_);
    Transform& t = a.transform();
    t.SetPosition(at);
    a.placedAt_ = t.position();
    Vec3 v = ToVec(ca.vel);
    // Turning follows the level part of the velocity, so agents stay upright on slopes.
    v.y = 0;
    // Compares squares to spare a root. The turn is limited per frame: 120 degrees a second at
    // 0.02 s is at most 2.4 degrees.
    if (a.updateRotation && v.SqrLength() > kMinTurningSpeed * kMinTurningSpeed)
      t.SetRotation(RotateTowards(t.rotation(), Quat::LookRotation(v), a.angularSpeed * dt));
  }

  void Clear() {
    // The worker cannot be interrupted, so it is waited for and its result dropped.
    if (build.valid()) build.wait();
    build = {};
    // Agents may outlive this and be disabled later; with -1 their removal leaves the crowd alone.
    for (NavMeshAgent* a : agents) a->crowdIndex_ = -1;
    agents.clear();
    crowd.reset();
    query.reset();
    mesh.reset();
    islands.clear();
    builtVersion = ~0u;
    rebuildAsked = false;
  }
};

NavigationSystem& NavigationSystem::Get() {
  static NavigationSystem system;
  return system;
}

NavigationSystem::NavigationSystem() : impl_(std::make_unique<Impl>()) {
  Engine::Get().AddSystem(this, SystemPhase::Navigation);
}

NavigationSystem::~NavigationSystem() {
  impl_->Clear();
  Engine::Get().RemoveSystem(this);
}

void NavigationSystem::Add(NavMeshAgent& agent) {
  Impl& n = *impl_;
  // Enabling an agent twice must not give it two places in the crowd.
  if (std::find(n.agents.begin(), n.agents.end(), &agent) != n.agents.end()) return;
  n.agents.push_back(&agent);
  agent.placedAt_ = agent.transform().position();
  // Without a crowd the agent just waits in the list, and Install places it with the others.
  if (n.crowd) n.Place(agent);
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
  impl_->Unplace(agent);
  std::erase(impl_->agents, &agent);
}

void NavigationSystem::Halt(NavMeshAgent& agent) {
  agent.pending_ = false;
  // A nonnegative index implies that the crowd exists, so the pointer needs no test of its own;
  // VelocityOf relies on the same rule.
  if (agent.crowdIndex_ >= 0) impl_->crowd->resetMoveTarget(agent.crowdIndex_);
}

Vec3 NavigationSystem::VelocityOf(const NavMeshAgent& agent) const {
  return agent.crowdIndex_ >= 0 ? ToVec(impl_->crowd->getAgent(agent.crowdIndex_)->vel) : Vec3{};
}

bool NavigationSystem::IsReady() const { return impl_->mesh != nullptr; }

bool NavigationSystem::Sample(Vec3 position, Vec3& onMesh) const {
  float at[3];
  if (!impl_->Nearest(position, at)) return false;
  onMesh = ToVec(at);
  return true;
}

bool NavigationSystem::SampleReachable(Vec3 from, Vec3 position, Vec3& onMesh) const {
  float at[3];
  // Both points are first brought to the mesh, then their islands compared; no path is searched,
  // so this stays cheap. `onMesh` is untouched when the answer is false.
  const dtPolyRef start = impl_->Nearest(from, nullptr), end = impl_->Nearest(position, at);
  if (!start || !end || impl_->IslandOf(start) != impl_->IslandOf(end)) return false;
  onMesh = ToVec(at);
  return true;
}

bool NavigationSystem::IsNearMesh(Vec3 position) const { return impl_->Nearest(position, nullptr) != 0; }

// Just leaves a mark; the next PollBuild without a build in progress acts on it.
void NavigationSystem::RequestRebuild() { impl_->rebuildAsked = true; }

void NavigationSystem::Update(float dt) {
  Impl& n = *impl_;
  n.PollBuild(settings);
  if (!n.crowd) return;
  for (NavMeshAgent* a : n.agents) n.Prepare(*a);
  // With no game time passing the crowd is not stepped, yet warps and new destinations are still
  // taken in around it.
  if (dt > 0) n.crowd->update(dt, nullptr);
  for (NavMeshAgent* a : n.agents) n.Follow(*a, dt);
}

void NavigationSystem::OnFrameStart() { Update(Time::Delta()); }

void NavigationSystem::OnReset() {
  // Also empties the list of agents, so an agent has to be added again to walk.
  impl_->Clear();
  settings = {};
}

namespace Navigation {
bool IsReady() { return NavigationSystem::Get().IsReady(); }
void Rebuild() { NavigationSystem::Get().RequestRebuild(); }
bool SamplePosition(Vec3 position, Vec3& onMesh) { return NavigationSystem::Get().Sample(position, onMesh); }
bool SampleReachable(Vec3 from, Vec3 position, Vec3& onMesh) {
  return NavigationSystem::Get().SampleReachable(from, position, onMesh);
}
}  // namespace Navigation

}  // namespace mm
