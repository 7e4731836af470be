#pragma once
// A bottle target. Shot, it shatters: a copy of its shatter effect stays where it stood, and the bottle
// goes at the end of the frame. Knocked down onto the "Ground" it loses the level, once however often
// it bounces there.
#include "platform/engine/component.h"
#include "platform/engine/field_codec.h"

namespace mm {

class BottleExplosion : public Component {
 public:
  // The shatter effect; its first child carries the particle burst.
  TemplateRef bottleExplosion;

  void Explosion();
  void OnCollisionEnter(const Collision& collision) override;

 private:
  bool failed_ = false;
};

}  // namespace mm
