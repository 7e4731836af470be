#pragma once
// Builds a navigation mesh (Recast, then Detour data) from level triangles. Pure: runs on any thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

class dtNavMesh;

namespace mm {

struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex, world space
  std::vector<int> triangles;   // three vertex indices per triangle
  void Add(const Vec3& a, const Vec3& b, const Vec3& c);
  bool empty() const { return triangles.empty(); }
};

// Sizes of the walking agent the mesh is cut for, and the voxel grid; lengths in metres.
struct NavBuildSettings {
  float cellSize = 0.2f;    // across; grows for levels too large for the grid
  float cellHeight = 0.1f;  // up
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxClimb = 0.4f;  // the highest step an agent walks up
  float maxSlopeDegrees = 45;
};

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavBuildResult {
  NavMeshPtr mesh;    // null when nothing walkable was found or the build failed
  std::string error;  // why, when there is no mesh
};

NavBuildResult BuildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings);

// The solid colliders of the active scene that do not move: no rigid body and no agent on them or above.
NavGeometry GatherStaticGeometry();

}  // namespace mm
