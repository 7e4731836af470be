/*
 * Registers the component with MeshRenderer as its base and no fields of its own.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include "platform/engine/type_registry.h"

namespace mm {

MM_REGISTER(SkinnedMeshRenderer) { type.Base<MeshRenderer>(); }

}  // namespace mm
