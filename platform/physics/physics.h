#pragma once
// Queries of the physics world for game code. Objects are on layers 0..31 by number; a layer mask has
// bit n set for layer n. Inactive objects and disabled colliders are not in the world.
#include <limits>

#include "platform/core/math.h"
#include "platform/engine/handle.h"
#include "platform/physics/collider.h"

namespace mm {

struct RaycastHit {
  Handle<Collider> collider;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Object* object() const;  // nullptr once the collider is gone
  Rigidbody* rigidbody() const;
};

enum class TriggerHits { Ignore, Collide };

namespace Physics {

inline constexpr unsigned kAllLayers = 0xffffffffu;
constexpr unsigned LayerBit(int layer) { return 1u << layer; }

// The nearest collider on a layer of `layerMask` along the ray from `origin` in `direction` (any length),
// within `maxDistance`. Triggers are passed through unless asked for. A ray that starts inside a
// collider does not hit that collider.
bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
             unsigned layerMask = kAllLayers, TriggerHits triggers = TriggerHits::Ignore);
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
             unsigned layerMask = kAllLayers, TriggerHits triggers = TriggerHits::Ignore);

Vec3 Gravity();
void SetGravity(Vec3 gravity);

// Layers whose colliders never meet: no contacts and no trigger events between them (raycasts choose their
// layers by mask). A setting of the game rather than of a scene, so it holds until it is changed.
void IgnoreLayerCollision(int a, int b, bool ignore = true);
bool GetIgnoreLayerCollision(int a, int b);

}  // namespace Physics
}  // namespace mm
