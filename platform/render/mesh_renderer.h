#pragma once
// Draws a primitive shape at its object in one colour; an alpha below 1 makes it see-through (glass).
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/render/primitive_mesh.h"

namespace mm {

class MeshRenderer : public Component {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Color color = Color::White();

  bool transparent() const { return color.a < 1.0f; }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace mm
