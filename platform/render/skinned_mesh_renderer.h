#pragma once
// The renderer of a character's body. Drawn like any mesh renderer; the game switches it on and off.
#include "platform/render/mesh_renderer.h"

namespace mm {

class SkinnedMeshRenderer : public MeshRenderer {};

}  // namespace mm
