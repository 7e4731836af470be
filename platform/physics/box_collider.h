/*
 * A box collider, sized by its full extents before scaling.
 */
#pragma once
#include "platform/physics/collider.h"

namespace mm {

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  ColliderShape Shape() const override;
};

}  // namespace mm
