#include "platform/render/render_list.h"

#include <algorithm>

#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/debug_lines.h"
#include "platform/render/enabled_list.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace mm {

namespace {

void CollectMeshes(RenderList& out, const Mat4& view) {
  for (MeshRenderer* r : EnabledList<MeshRenderer>::All()) {
    const Transform& t = r->transform();
    MeshItem item{r->mesh, t.LocalToWorld(), r->color, view.MultiplyPoint(t.position()).z};
    (r->transparent() ? out.transparent : out.opaque).push_back(item);
  }
  std::sort(out.opaque.begin(), out.opaque.end(),
            [](const MeshItem& a, const MeshItem& b) { return a.depth < b.depth; });
  std::sort(out.transparent.begin(), out.transparent.end(),
            [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });
}

void CollectLights(RenderList& out) {
  for (Light* l : EnabledList<Light>::All()) {
    const Transform& t = l->transform();
    out.lights.push_back({l->type, t.position(), t.forward(), l->color, l->intensity, l->range});
  }
}

void CollectParticles(RenderList& out) {
  for (ParticleSystem* s : EnabledList<ParticleSystem>::All())
    for (const Particle& p : s->particles()) out.particles.push_back({p.position, s->startSize, s->ColorOf(p)});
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
  CollectMeshes(out, out.view);
  CollectLights(out);
  CollectParticles(out);
  CollectLines(out);
}

}  // namespace mm
