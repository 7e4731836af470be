#pragma once
// A bottle target. Shot, it shatters: a copy of its shatter effect stays where it stood, its shards in
// the colour of the bottle's largest part (a white jug bursts white), and the bottle goes at the end
// of the frame. Knocked down onto the "Ground" it loses the level, once however often
// it bounces there.
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/field_codec.h"

namespace mm {

class BottleExplosion : public Component {
 public:
  // The shatter effect; its first child carries the particle burst.
  TemplateRef bottleExplosion;
  // The shards' colour of a bottle with no model.
  Color shardColor{0.23f, 0.63f, 0.31f, 1};

  // The colour of the largest part of the bottle's model.
  Color GlassColor() const;
  void Explosion();
  void OnCollisionEnter(const Collision& collision) override;

 private:
  bool failed_ = false;
};

}  // namespace mm
