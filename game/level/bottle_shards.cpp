// The bottle's shattering, apart from its physics: the shards take the bottle's colour.
#include <cmath>

#include "game/level/bottle_explosion.h"
#include "game/weapons/weapon_effects.h"
#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace mm {
namespace {

// Compares parts by scale alone, not by the size of their meshes; the absolute value keeps a
// mirrored part from counting as negative.
float Volume(const Transform& t) {
  const Vec3 s = t.lossyScale();
  return std::abs(s.x * s.y * s.z);
}

}  // namespace

Color BottleExplosion::GlassColor() const {
  const MeshRenderer* largest = nullptr;
  for (const MeshRenderer* part : object().GetComponentsInChildren<MeshRenderer>())
    if (!largest || Volume(part->transform()) > Volume(largest->transform())) largest = part;
  if (!largest) return shardColor;
  // Works on a copy, so making it opaque leaves the model's own material colour as it was.
  Color c = largest->color;
  c.a = 1;
  return c;
}

void BottleExplosion::Explosion() {
  if (bottleExplosion) {
    const Vec3 at = transform().position();
    Handle<Object> shards = Engine::Get().Instantiate(bottleExplosion, at, Quat::Identity());
    // An effect without a child or a particle system keeps its own colour and is still set off.
    // The colour goes in before SetOff, so that the burst starts with it.
    Transform* first = shards ? shards->transform().Child(0) : nullptr;
    if (auto* burst = first ? first->object().GetComponent<ParticleSystem>() : nullptr)
      burst->startColor = GlassColor();
    if (shards) WeaponEffects::SetOff(*shards, at);
  }
  Destroy(object());
}

}  // namespace mm
