/*
 * Adds a radius to the collider base and overrides its shape.
 */
#pragma once
#include "platform/physics/collider.h"

namespace mm {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape Shape() const override;
};

}  // namespace mm
