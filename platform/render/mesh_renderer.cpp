/*
 * Keeps enabled mesh renderers in the shared EnabledList, from which the render list is collected,
 * and registers shape and colour as fields.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/engine/type_registry.h"
#include "platform/render/enabled_list.h"

namespace mm {

void MeshRenderer::OnEnable() { EnabledList<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { EnabledList<MeshRenderer>::Remove(this); }

MM_REGISTER(MeshRenderer) {
  type.Field("mesh", &MeshRenderer::mesh);
  type.Field("color", &MeshRenderer::color);
}

}  // namespace mm
