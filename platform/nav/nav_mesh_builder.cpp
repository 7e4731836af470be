/*
 * Turns the solid, unmoving colliders of a scene into triangles and cuts a walkable Detour mesh
 * from them. The work splits in two: gathering reads live components and copies what it needs into
 * a NavGeometry, while building sees nothing but that copy and its settings. A build drops
 * unusable triangles, sizes the voxel grid, runs the Recast steps up to polygons and packs these
 * as a single Detour tile. A step that fails leaves its reason in the result's error and a null
 * mesh, and the steps after it are not run.
 */
#include "platform/nav/nav_mesh_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/primitive_mesh.h"
#include "platform/physics/rigidbody.h"

namespace mm {

namespace {

// The voxel grid and how the mesh is cut from it; sizes in cells of the grid unless they say otherwise.
constexpr double kMaxCells = 16.0 * 1024 * 1024;  // of the grid; larger levels get coarser cells
constexpr float kMaxEdgeLength = 12;              // metres: longer edges of the mesh's border are split
constexpr float kMaxBorderError = 1.3f;           // how far a simplified border may stray from the voxels
constexpr int kMinRegionCells = 8 * 8;            // walkable patches smaller than this are dropped
constexpr int kMergeRegionCells = 20 * 20;        // patches smaller than this join a neighbour
constexpr int kBorderCells = 0;                   // the level is one tile: nothing beyond its edges
constexpr float kDetailSampleCells = 6;           // spacing of the ground heights the detail mesh follows
constexpr float kDetailMaxErrorHeights = 1;       // in cell heights: how closely the detail mesh follows them
constexpr int kVertsPerPoly = 6;                  // the most Detour takes
constexpr unsigned short kWalkableFlag = 1;
// Metres from the world's centre; beyond it a collider is a mistake, and the grid's sizes would overflow.
constexpr float kWorldExtent = 100000;

struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Walkable by slope, whichever way the triangle is wound.
std::vector<unsigned char> WalkableAreas(const NavGeometry& g, float maxSlopeDegrees) {
  // The smallest upward share of a unit normal that still counts as walkable: 45 degrees gives
  // about 0.707, and a steeper limit gives a smaller share.
  float minUp = std::cos(maxSlopeDegrees * kDeg2Rad);
  std::vector<unsigned char> areas(g.triangles.size() / 3, RC_NULL_AREA);
  auto at = [&](size_t k) {
    const float* v = &g.vertices[static_cast<size_t>(g.triangles[k]) * 3];
    return Vec3{v[0], v[1], v[2]};
  };
  for (size_t t = 0; t < areas.size(); ++t) {
    Vec3 a = at(t * 3), b = at(t * 3 + 1), c = at(t * 3 + 2);
    Vec3 n = Cross(b - a, c - a);
    float length = n.Length();
    // The absolute value makes the winding irrelevant, so the underside of a box counts as
    // walkable too. The length test comes first to keep a triangle without area from dividing by
    // zero.
    if (length > 0 && std::fabs(n.y) / length >= minUp) areas[t] = RC_WALKABLE_AREA;
  }
  return areas;
}

bool InWorld(const Vec3& p) {
  for (float v : {p.x, p.y, p.z})
    if (!std::isfinite(v) || std::fabs(v) > kWorldExtent) return false;
  return true;
}

// The triangles Recast can rasterise: finite, within the world, with an area; their vertices are kept as
// they are, unused ones included.
NavGeometry Usable(const NavGeometry& g) {
  NavGeometry out;
  // Copied whole so that the indices of the triangles that stay need no renumbering.
  out.vertices = g.vertices;
  const int vertexCount = static_cast<int>(g.vertices.size() / 3);
  auto at = [&](int k) { return Vec3{g.vertices[k * 3], g.vertices[k * 3 + 1], g.vertices[k * 3 + 2]}; };
  for (size_t t = 0; t + 2 < g.triangles.size(); t += 3) {
    const int a = g.triangles[t], b = g.triangles[t + 1], c = g.triangles[t + 2];
    // Has to come before the tests below, which read the vertices through these indices.
    if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= vertexCount) continue;
    if (!InWorld(at(a)) || !InWorld(at(b)) || !InWorld(at(c))) continue;
    if (!(Cross(at(b) - at(a), at(c) - at(a)).Length() > 0)) continue;
    out.triangles.insert(out.triangles.end(), {a, b, c});
  }
  return out;
}

// The box around the triangles (not every vertex: a vertex may be far off and unused), at least a cell
// across and an agent high, so that a flat or thin level still has a grid.
void Bounds(const NavGeometry& g, const NavBuildSettings& s, float* bmin, float* bmax) {
  // Starts as an inside-out box, so the first vertex replaces both ends. This relies on
  // coordinates within kWorldExtent, which Usable has seen to.
  for (int i = 0; i < 3; ++i) bmin[i] = kWorldExtent, bmax[i] = -kWorldExtent;
  for (int k : g.triangles)
    for (int i = 0; i < 3; ++i) {
      bmin[i] = std::min(bmin[i], g.vertices[static_cast<size_t>(k) * 3 + i]);
      bmax[i] = std::max(bmax[i], g.vertices[static_cast<size_t>(k) * 3 + i]);
    }
  const float least[3] = {s.cellSize, s.agentHeight, s.cellSize};
  // Just the upper end moves: a flat floor at y = 0 with an agent height of 2 gets a box from 0 to
  // 2, room for an agent standing on it.
  for (int i = 0; i < 3; ++i)
    if (bmax[i] - bmin[i] < least[i]) bmax[i] = bmin[i] + least[i];
}

rcConfig ConfigFor(const NavGeometry& g, const NavBuildSettings& s) {
  rcConfig cfg{};
  Bounds(g, s, cfg.bmin, cfg.bmax);
  cfg.cs = s.cellSize;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Multiplied as doubles because the product can overflow an int: 200 km at 0.2 m is a million
  // cells a side, 10^12 in all.
  double cells = static_cast<double>(cfg.width) * cfg.height;
  if (cells > kMaxCells) {
    // The cell count falls with the square of the cell size, hence the root: a level with four
    // times the permitted cells gets cells twice as wide, 0.4 m instead of 0.2 m.
    cfg.cs *= static_cast<float>(std::sqrt(cells / kMaxCells));
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  }
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlopeDegrees;
  // From here on metres become cells, so cs and ch must be final by now. Height and radius round
  // up and the climb rounds down, so the mesh never promises more room or lower steps than the
  // agent was given: a radius of 0.5 m at 0.2 m cells is 2.5, taken as 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = kMaxBorderError;
  cfg.minRegionArea = kMinRegionCells;
  cfg.mergeRegionArea = kMergeRegionCells;
  cfg.borderSize = kBorderCells;
  cfg.maxVertsPerPoly = kVertsPerPoly;
  // Unlike the fields above, the two detail values are handed over as distances in metres, so they
  // are multiplied by the cell sizes rather than divided.
  cfg.detailSampleDist = kDetailSampleCells * cfg.cs;
  cfg.detailSampleMaxError = kDetailMaxErrorHeights * cfg.ch;
  return cfg;
}

// The voxel steps up to the polygon mesh; null with the failing step's name in `error`.
bool BuildPolygons(rcContext& ctx, const NavGeometry& g, const rcConfig& cfg, RecastPtr<rcPolyMesh>& poly,
                   RecastPtr<rcPolyMeshDetail>& detail, std::string& error) {
  int vertexCount = static_cast<int>(g.vertices.size() / 3);
  int triangleCount = static_cast<int>(g.triangles.size() / 3);
  std::vector<unsigned char> areas = WalkableAreas(g, cfg.walkableSlopeAngle);
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
      !rcRasterizeTriangles(&ctx, g.vertices.data(), vertexCount, g.triangles.data(), areas.data(), triangleCount,
                            *solid, cfg.walkableClimb))
    return (error = "cannot rasterise the level"), false;
  // The filters change which spans of the solid field are walkable, so they must run before the
  // compact field is built, which keeps the walkable spans alone.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
  // Eroding pulls the walkable area back from walls and edges by the agent's radius, so that an
  // agent can later be treated as a point on the mesh. It has to precede the distance field, from
  // which the regions are grown.
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&ctx, *compact) ||
      !rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return (error = "cannot find walkable regions"), false;
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  poly.reset(rcAllocPolyMesh());
  detail.reset(rcAllocPolyMeshDetail());
  if (!rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
      !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly) ||
      !rcBuildPolyMeshDetail(&ctx, *poly, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return (error = "cannot build polygons (level too large or too detailed)"), false;
  if (poly->npolys == 0) return (error = "nothing walkable"), false;
  // Detour's default filter passes over polygons that have no flag set, so without this no query
  // would find anything.
  for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  return true;
}

// The parameters point into the polygon meshes without taking them over; dtCreateNavMeshData
// copies them into one block, after which both may be freed. The agent's sizes go in as metres
// here, not as the cell counts of the config.
NavMeshPtr ToDetour(const rcPolyMesh& poly, const rcPolyMeshDetail& detail, const rcConfig& cfg,
                    const NavBuildSettings& s, std::string& error) {
  dtNavMeshCreateParams p{};
  p.verts = poly.verts;
  p.vertCount = poly.nverts;
  p.polys = poly.polys;
  p.polyAreas = poly.areas;
  p.polyFlags = poly.flags;
  p.polyCount = poly.npolys;
  p.nvp = poly.nvp;
  p.detailMeshes = detail.meshes;
  p.detailVerts = detail.verts;
  p.detailVertsCount = detail.nverts;
  p.detailTris = detail.tris;
  p.detailTriCount = detail.ntris;
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.maxClimb;
  rcVcopy(p.bmin, poly.bmin);
  rcVcopy(p.bmax, poly.bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) {
    error = "cannot pack the navigation data";
    return nullptr;
  }
  NavMeshPtr mesh(dtAllocNavMesh());
  // With DT_TILE_FREE_DATA the mesh owns the block once init succeeds and frees it along with
  // itself; after a failure it is still ours to free.
  if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "cannot load the navigation data";
    return nullptr;
  }
  return mesh;
}

// Points of a collider's shape in its object's space.
std::vector<Vec3> LocalPoints(const ColliderShape& s, Vec3 centre, const PrimitiveMesh*& mesh) {
  // Mesh colliders keep this scale of one; the scale of the object itself comes later, with its
  // world matrix.
  Vec3 size{1, 1, 1};
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      mesh = PrimitiveMesh::Find("Cube");
      size = s.size;
      break;
    case ColliderShape::Kind::Sphere:
      mesh = PrimitiveMesh::Find("Sphere");
      size = Vec3::One() * (2 * s.radius);
      break;
    case ColliderShape::Kind::Capsule:
      mesh = PrimitiveMesh::Find("Capsule");
      // A radius of 0.5 and a height of 2 give a scale of (1, 1, 1), the primitive as it stands.
      // Other heights stretch the round ends along with the middle.
      size = {2 * s.radius, s.height / 2, 2 * s.radius};
      break;
    case ColliderShape::Kind::Mesh:
      mesh = s.mesh;
      break;
  }
  std::vector<Vec3> out;
  // A shape without a mesh yields no points, and the caller skips it.
  if (!mesh) return out;
  for (Vec3 v : mesh->vertices) {
    Vec3 p = Scale(v, size);
    // The capsule stands along y, so swapping two coordinates lays it along x or z. A swap also
    // mirrors the triangles and turns their winding round, which WalkableAreas does not mind.
    if (s.kind == ColliderShape::Kind::Capsule && s.axis == 0) p = {p.y, p.x, p.z};
    if (s.kind == ColliderShape::Kind::Capsule && s.axis == 2) p = {p.x, p.z, p.y};
    // The order of the mesh's vertices is kept, because the caller looks these points up with the
    // mesh's own indices.
    out.push_back(centre + p);
  }
  return out;
}

// Anything under a rigid body or an agent may move after the build, and its shape would stay
// behind in the mesh as a false floor or obstacle.
bool IsLevelGeometry(const Collider& c) {
  return c.InWorld() && !c.isTrigger && !c.object().GetComponentInParent<Rigidbody>() &&
         !c.object().GetComponentInParent<NavMeshAgent>();
}

}  // namespace

void NavGeometry::Add(const Vec3& a, const Vec3& b, const Vec3& c) {
  // Vertices are not shared between triangles: the first call uses indices 0 to 2, the second 3 to
  // 5, and so on.
  int first = static_cast<int>(vertices.size() / 3);
  for (const Vec3& v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
  triangles.insert(triangles.end(), {first, first + 1, first + 2});
}

void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

NavBuildResult BuildNavMesh(const NavGeometry& given, const NavBuildSettings& settings) {
  NavBuildResult result;
  if (given.empty()) {
    result.error = "no level geometry";
    return result;
  }
  // Checked for emptiness a second time because every triangle given may have been dropped.
  const NavGeometry geometry = Usable(given);
  if (geometry.empty()) {
    result.error = "no level geometry with an area within " + std::to_string(static_cast<int>(kWorldExtent)) +
                   " m of the world's centre";
    return result;
  }
  // Turns off Recast's own logging and timers; failures are reported through result.error.
  rcContext ctx(false);
  rcConfig cfg = ConfigFor(geometry, settings);
  RecastPtr<rcPolyMesh> poly;
  RecastPtr<rcPolyMeshDetail> detail;
  if (BuildPolygons(ctx, geometry, cfg, poly, detail, result.error))
    result.mesh = ToDetour(*poly, *detail, cfg, settings, result.error);
  return result;
}

// Why the mesh cannot be cut from these points of a collider, or "" when it can.
std::string Unusable(const std::vector<Vec3>& points) {
  for (const Vec3& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return "its place or size is not a number";
  for (const Vec3& p : points)
    if (!InWorld(p))
      return "it reaches beyond " + std::to_string(static_cast<int>(kWorldExtent)) + " m of the world's centre";
  // Needs at least one point; GatherStaticGeometry skips empty shapes before it calls this.
  float low[3] = {points[0].x, points[0].y, points[0].z}, high[3] = {low[0], low[1], low[2]};
  for (const Vec3& p : points) {
    const float v[3] = {p.x, p.y, p.z};
    for (int i = 0; i < 3; ++i) low[i] = std::min(low[i], v[i]), high[i] = std::max(high[i], v[i]);
  }
  int flat = 0;
  // Counts the axes along which the points have no extent. A level floor of 10 by 0 by 10 has one
  // and is kept; a box scaled to nothing along two axes is a mere line and is refused. Slanted
  // lines pass here and are left to the area test in Usable.
  for (int i = 0; i < 3; ++i) flat += high[i] - low[i] <= 0;
  return flat >= 2 ? "it has no area" : "";
}

// Reads live components, so it belongs on the thread that runs the scene; the result is a plain
// copy that a worker may keep.
NavGeometry GatherStaticGeometry() {
  NavGeometry g;
  for (Collider* c : FindComponents<Collider>()) {
    if (!IsLevelGeometry(*c)) continue;
    const PrimitiveMesh* mesh = nullptr;
    std::vector<Vec3> local = LocalPoints(c->Shape(), c->center, mesh);
    if (!mesh || local.empty()) continue;
    Mat4 toWorld = c->transform().LocalToWorld();
    std::vector<Vec3> world;
    for (const Vec3& p : local) world.push_back(toWorld.MultiplyPoint(p));
    // One bad collider is reported and left out, and the rest of the level still gets its mesh.
    if (std::string why = Unusable(world); !why.empty()) {
      Log::Warning("navigation: the collider of " + c->object().Path() + " is left out: " + why);
      continue;
    }
    // The bound leaves out an incomplete triple at the end of the index list.
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
      auto at = [&](size_t k) { return world[static_cast<size_t>(mesh->indices[k])]; };
      g.Add(at(i), at(i + 1), at(i + 2));
    }
  }
  return g;
}

}  // namespace mm
