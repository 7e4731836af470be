/*
 * Heals the FPSPlayer found on the object that uses it, or only plays the other sound when no
 * health is lacking.
 */
#include "game/body/health_pickup.h"

#include "game/body/fps_player.h"
#include "game/effects/play_audio_at_pos.h"
#include "platform/engine/engine.h"

namespace mm {

void HealthPickup::PickUpItem(Object& user) {
  FPSPlayer* player = user.GetComponent<FPSPlayer>();
  if (!player) return;
  if (player->hitPoints < player->maximumHitPoints) {
    // HealPlayer stops at the maximum: at 90 of 100, a kit of 25 gives 10.
    player->HealPlayer(healthToAdd);
    PlayHere(pickupSound);
    // Comes after the sound, because PlayHere still needs this object's position.
    if (removeOnUse) Destroy(object());
  } else {
    PlayHere(fullSound);
  }
}

void HealthPickup::PlayHere(const AudioClipRef& clip) const {
  if (!clip) return;
  if (PlayAudioAtPos* sound = PlayAudioAtPos::instance.Get())
    sound->PlayClipAt(clip, transform().position(), 0.75f, 1, 1);
}

MM_REGISTER(HealthPickup) {
  type.Field("healthToAdd", &HealthPickup::healthToAdd);
  type.Field("removeOnUse", &HealthPickup::removeOnUse);
  type.Field("pickupSound", &HealthPickup::pickupSound);
  type.Field("fullSound", &HealthPickup::fullSound);
  type.Field("healthPickupReticle", &HealthPickup::healthPickupReticle);
}

}  // namespace mm
