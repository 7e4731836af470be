#include "game/effects/elevator_crush_collider.h"

#include "game/effects/play_audio_at_pos.h"
#include "platform/engine/object.h"
#include "platform/physics/box_collider.h"

namespace mm {

void ElevatorCrushCollider::Reset() {
  if (object().GetComponent<Collider>()) return;
  object().AddComponent<BoxCollider>()->isTrigger = true;
}

// The kit plays its own sounds through these effects, so it sits above them: its player is reached here
// by the names it registers.
void ElevatorCrushCollider::OnTriggerEnter(Collider& other) {
  if (fxPlayed || !other.object().CompareTag("Player")) return;
  Component* player = other.object().FindComponent("FPSPlayer");
  const FieldInfo* maximum = player ? player->type().FindField("maximumHitPoints") : nullptr;
  if (!maximum) return;
  player->Call("ApplyDamage", Value(maximum->write(*player).get<float>() + 1));
  if (PlayAudioAtPos* sound = PlayAudioAtPos::instance.Get())
    sound->PlayClipAt(squishSnd, player->transform().position(), 0.75f, 1, 1);
  fxPlayed = true;
}

MM_REGISTER(ElevatorCrushCollider) {
  type.Field("squishSnd", &ElevatorCrushCollider::squishSnd);
  type.Field("fxPlayed", &ElevatorCrushCollider::fxPlayed);
}

}  // namespace mm
