#pragma once
// The navigation mesh of the active scene and the crowd of agents on it (Detour behind it).
//
// The mesh is cut from the level geometry (solid colliders without a rigid body) and rebuilt whenever
// that geometry changes, as when a level group is activated. It is built on a worker thread and put in
// place at the start of the third frame after the change (waiting there if the worker is not done), so
// the first frames of a scene stay fast and runs remain the same frame by frame. Until then agents
// stand still. Agents are moved at the start of each frame, by the frame's game time.
#include <memory>

#include "platform/core/math.h"
#include "platform/engine/engine_system.h"
#include "platform/nav/nav_mesh_builder.h"

namespace mm {

class NavMeshAgent;

namespace Navigation {
// Whether a mesh is in place.
bool IsReady();
// Builds the mesh again from the current level geometry.
void Rebuild();
// The nearest point of the mesh within a few units of `position`.
bool SamplePosition(Vec3 position, Vec3& onMesh);
// As SamplePosition, and only where an agent standing at `from` can walk to.
bool SampleReachable(Vec3 from, Vec3 position, Vec3& onMesh);
}  // namespace Navigation

class NavigationSystem : public EngineSystem {
 public:
  static constexpr int kBuildFrames = 3;
  static NavigationSystem& Get();
  ~NavigationSystem() override;

  NavBuildSettings settings;

  void Add(NavMeshAgent& agent);
  void Remove(NavMeshAgent& agent);
  void Halt(NavMeshAgent& agent);
  Vec3 VelocityOf(const NavMeshAgent& agent) const;
  bool IsReady() const;
  bool Sample(Vec3 position, Vec3& onMesh) const;
  bool SampleReachable(Vec3 from, Vec3 position, Vec3& onMesh) const;
  bool IsNearMesh(Vec3 position) const;
  void RequestRebuild();
  // Picks up a finished mesh and moves the agents by `dt` game seconds.
  void Update(float dt);

  void OnFrameStart() override;
  void OnReset() override;

 private:
  NavigationSystem();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mm
