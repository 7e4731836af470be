#pragma once
// A first-aid kit: used by the player, it heals `healthToAdd` and is gone; at full health it only
// sounds that it is not needed, and stays.
#include <string>

#include "game/body/usable_item.h"
#include "platform/audio/audio_clip.h"

namespace mm {

class HealthPickup : public UsableItem {
 public:
  float healthToAdd = 25;
  bool removeOnUse = true;
  AudioClipRef pickupSound;
  AudioClipRef fullSound;
  std::string healthPickupReticle;

  const std::string& Reticle() const override { return healthPickupReticle; }
  void PickUpItem(Object& user) override;

 private:
  void PlayHere(const AudioClipRef& clip) const;
};

}  // namespace mm
