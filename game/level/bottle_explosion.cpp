/*
 * Reports the bottle's first touch of an object tagged "Ground" to the level session; failed_ is
 * set before the call, so later bounces return early.
 */
#include "game/level/bottle_explosion.h"

#include "game/state/level_session.h"
#include "platform/physics/collider.h"

namespace mm {

void BottleExplosion::OnCollisionEnter(const Collision& collision) {
  if (failed_ || !collision.object().CompareTag("Ground")) return;
  failed_ = true;
  LevelSession::BottleFell();
}

MM_REGISTER(BottleExplosion) {
  type.Field("bottleExplosion", &BottleExplosion::bottleExplosion);
  type.Field("shardColor", &BottleExplosion::shardColor);
  type.Op("Explosion", &BottleExplosion::Explosion);
}

}  // namespace mm
