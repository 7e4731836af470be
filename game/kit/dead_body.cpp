/*
 * Pushes a fresh corpse over, away from the player, and schedules its removal. Without a player to
 * measure from, it falls backwards from its own facing.
 */
#include "game/kit/dead_body.h"

#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"

namespace mm {

void DeadBody::OnStart() {
  Transform& t = transform();
  Vec3 away = t.forward() * -1.0f;
  if (const Object* player = Find("FPS Player")) {
    Vec3 fromPlayer = t.position() - player->transform().position();
    fromPlayer.y = 0;
    // The length is squared, so this asks for more than 0.01 units; a shorter vector gives no
    // reliable direction.
    if (fromPlayer.SqrLength() > 1e-4f) away = fromPlayer.Normalized();
  }
  if (auto* body = object().GetComponent<Rigidbody>()) {
    // About the horizontal line across `away`, so the head goes that way.
    body->AddTorque(Cross(Vec3::Up(), away) * topple, ForceMode::Impulse);
    body->AddForce(away * 40, ForceMode::Impulse);
  }
  Destroy(object(), removeAfter);
}

MM_REGISTER(DeadBody) {
  type.Field("removeAfter", &DeadBody::removeAfter);
  type.Field("topple", &DeadBody::topple);
}

}  // namespace mm
