#include "platform/render/render_list.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/debug_lines.h"
#include "platform/render/enabled_list.h"
#include "platform/render/light_reach.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace mm {

namespace {

// A sphere around each shape, in its own space: its centre's height and its radius.
struct LocalBounds {
  float centreY, radius;
};

LocalBounds BoundsOf(PrimitiveMesh mesh) {
  switch (mesh) {
    // Radii are rounded up so the sphere encloses the shape: the box needs sqrt(3) / 2 = 0.866,
    // the cylinder sqrt(0.25 + 1) = 1.118, the plane sqrt(25 + 25) = 7.071.
    case PrimitiveMesh::Box: return {0, 0.867f};
    case PrimitiveMesh::Sphere: return {0, 0.5f};
    case PrimitiveMesh::Cylinder: return {0, 1.119f};
    case PrimitiveMesh::Capsule: return {0, 1.0f};
    case PrimitiveMesh::Plane: return {0, 7.072f};
    // The cone stands on its origin, so its sphere is centred half way up; the base rim is then
    // sqrt(0.25 + 0.25) = 0.707 away and the tip 0.5.
    case PrimitiveMesh::Cone: return {0.5f, 0.708f};
  }
  return {0, 1e9f};
}

// Takes the longest of the three axis vectors so that the sphere still encloses an unevenly
// stretched shape: a scale of (1, 3, 1) gives 3.
float LargestScale(const Mat4& m) {
  float largest = 0;
  for (int c = 0; c < 3; ++c)
    largest = std::max(largest, Vec3{m.m[c][0], m.m[c][1], m.m[c][2]}.SqrLength());
  return std::sqrt(largest);
}

// The view's side planes as inward tangents: a sphere wholly outside one of them cannot be seen.
class ViewVolume {
 public:
  explicit ViewVolume(const Camera& c) : near_(c.nearClipPlane), far_(c.farClipPlane) {
    ty_ = std::tan(c.fieldOfView * 0.5f * kDeg2Rad);
    tx_ = ty_ * c.aspect();
    // These factors turn a sideways offset into the distance at right angles to the slanted plane,
    // which is what a radius can be compared with. At a half angle of 45 degrees the tangent is 1
    // and the factor 0.707.
    nx_ = 1 / std::sqrt(1 + tx_ * tx_);
    ny_ = 1 / std::sqrt(1 + ty_ * ty_);
  }
  // Coarse below a share of the view's half height: fewer steps round are not seen there.
  MeshDetail DetailFor(Vec3 v, float r) const {
    constexpr float kCoarseBelow = 0.07f;
    // With a 60 degree view, radius 0.5 at depth 10 gives 0.5 / (10 * 0.577) = 0.087 and full
    // detail; at depth 20 it gives 0.043 and coarse. The near test keeps a centre behind the eye,
    // whose share would be negative, from counting as coarse.
    return v.z > near_ && r / (v.z * ty_) < kCoarseBelow ? MeshDetail::Coarse : MeshDetail::Full;
  }
  // `v` is the centre in view space (+Z ahead).
  bool Sees(Vec3 v, float r) const {
    if (v.z + r < near_ || v.z - r > far_) return false;
    if ((std::fabs(v.x) - tx_ * v.z) * nx_ > r) return false;
    return (std::fabs(v.y) - ty_ * v.z) * ny_ <= r;
  }

 private:
  float near_, far_, tx_ = 1, ty_ = 1, nx_ = 1, ny_ = 1;
};

// The point lights of the list, in their order there.
struct PointLightsInView {
  PointReach reach[32];
  size_t count = 0;
  std::span<const PointReach> All() const { return {reach, count}; }
};

PointLightsInView PointLightsOf(const RenderList& list) {
  PointLightsInView out;
  for (const LightItem& l : list.lights)
    if (l.type == LightType::Point && out.count < std::size(out.reach)) out.reach[out.count++] = {l.position, l.range};
  return out;
}

class MeshLister {
 public:
  MeshLister(RenderList& out, const Camera& camera) : out_(out), volume_(camera), inView_(PointLightsOf(out)) {}

  // What the camera can see of the renderer; a shape wholly outside the view is left out.
  void List(const MeshRenderer& r) {
    const Mat4 world = r.transform().LocalToWorld();
    const LocalBounds b = BoundsOf(r.mesh);
    const Vec3 centre = out_.view.MultiplyPoint(world.MultiplyPoint({0, b.centreY, 0}));
    const float radius = b.radius * LargestScale(world);
    if (!volume_.Sees(centre, radius)) return;
    const float depth = out_.view.MultiplyPoint(r.transform().position()).z;
    MeshItem item{r.mesh, world, r.color, depth, volume_.DetailFor(centre, radius)};
    // A see-through box stays whole: its pieces' inner faces would show through one another.
    if (r.transparent()) {
      item.lights = LightsReaching(world, LocalBoxOf(r.mesh), lights_);
      out_.transparent.push_back(item);
    } else if (r.mesh == PrimitiveMesh::Box && !lights_.empty()) {
      ListPieces(item);
    } else {
      item.lights = LightsReaching(world, LocalBoxOf(r.mesh), lights_);
      out_.opaque.push_back(item);
    }
  }

 private:
  void ListPieces(MeshItem item) {
    const BoxCuts cuts(item.world, lights_);
    const LocalBox unit = LocalBoxOf(PrimitiveMesh::Box);
    for (int i = 0; i < cuts.Count(); ++i) {
      item.world = cuts.Piece(i);
      const Vec3 centre = out_.view.MultiplyPoint(item.world.MultiplyPoint({}));
      // The pieces keep the box's depth: a box hidden under another (land under a ground) then stays
      // drawn after it, where the depth test spares its pixels the shading.
      if (cuts.Count() > 1 && !volume_.Sees(centre, BoundsOf(PrimitiveMesh::Box).radius * LargestScale(item.world)))
        continue;
      item.lights = LightsReaching(item.world, unit, lights_);
      out_.opaque.push_back(item);
    }
  }

  RenderList& out_;
  const ViewVolume volume_;
  const PointLightsInView inView_;
  const std::span<const PointReach> lights_ = inView_.All();
};

void CollectMeshes(RenderList& out, const Camera& camera) {
  MeshLister lister(out, camera);
  for (MeshRenderer* r : EnabledList<MeshRenderer>::All()) lister.List(*r);
  std::sort(out.opaque.begin(), out.opaque.end(),
            [](const MeshItem& a, const MeshItem& b) { return a.depth < b.depth; });
  std::sort(out.transparent.begin(), out.transparent.end(),
            [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });
}

// A point light lights nothing farther than its range, so one whose reach lies wholly outside the view
// cannot change a pixel: it is left out and costs the pixels nothing.
void CollectLights(RenderList& out, const Mat4& view, const Camera& camera) {
  const ViewVolume volume(camera);
  for (Light* l : EnabledList<Light>::All()) {
    const Transform& t = l->transform();
    if (l->type == LightType::Point && !volume.Sees(view.MultiplyPoint(t.position()), l->range)) continue;
    out.lights.push_back({l->type, t.position(), t.forward(), l->color, l->intensity, l->range});
  }
}

void CollectParticles(RenderList& out) {
  for (ParticleSystem* s : EnabledList<ParticleSystem>::All())
    for (const Particle& p : s->particles()) out.particles.push_back({p.position, s->SizeOf(p), s->ColorOf(p)});
}

void CollectLines(RenderList& out) {
  for (const DebugLine& l : DebugLines::All()) out.lines.push_back({l.from, l.to, l.color});
}

}  // namespace

void CollectRenderList(RenderList& out) {
  out.opaque.clear();
  out.transparent.clear();
  out.lights.clear();
  out.particles.clear();
  out.lines.clear();
  Camera* camera = Camera::main();
  out.hasCamera = camera != nullptr;
  if (!camera) return;
  out.view = camera->worldToCameraMatrix();
  out.projection = camera->projectionMatrix();
  out.eye = camera->transform().position();
  const Atmosphere* atmosphere = Atmosphere::Current();
  out.clearColor = atmosphere ? atmosphere->skyColor : camera->backgroundColor;
  out.air = atmosphere ? atmosphere->air : AirSettings{};
  CollectLights(out, out.view, *camera);
  CollectMeshes(out, *camera);
  CollectParticles(out);
  CollectLines(out);
}

}  // namespace mm
