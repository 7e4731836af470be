#include "game/enemies/dead_body.h"

#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"

namespace mm {

void DeadBody::OnStart() {
  Transform& t = transform();
  Vec3 away = t.forward() * -1.0f;
  if (const Object* player = Find("FPS Player")) {
    Vec3 fromPlayer = t.position() - player->transform().position();
    fromPlayer.y = 0;
    if (fromPlayer.SqrLength() > 1e-4f) away = fromPlayer.Normalized();
  }
  // Not straight away but half across the player's view, so the fallen body shows its length.
  const float aside = Random::Global().Range(35.0f, 65.0f) * (Random::Global().Value() < 0.5f ? -1.0f : 1.0f);
  away = Quat::Euler(0, aside, 0) * away;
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
