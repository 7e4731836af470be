#include "game/level/bottle_explosion.h"

#include "game/state/level_session.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

namespace mm {

void BottleExplosion::Explosion() {
  if (bottleExplosion) {
    Handle<Object> shards = Engine::Get().Instantiate(bottleExplosion, transform().position(), Quat::Identity());
    Transform* first = shards ? shards->transform().Child(0) : nullptr;
    if (auto* burst = first ? first->object().GetComponent<ParticleSystem>() : nullptr) burst->Play();
  }
  Destroy(object());
}

void BottleExplosion::OnCollisionEnter(const Collision& collision) {
  if (failed_ || !collision.object().CompareTag("Ground")) return;
  failed_ = true;
  LevelSession::BottleFell();
}

MM_REGISTER(BottleExplosion) {
  type.Field("bottleExplosion", &BottleExplosion::bottleExplosion);
  type.Op("Explosion", &BottleExplosion::Explosion);
}

}  // namespace mm
