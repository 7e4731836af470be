#pragma once
// The HUD's damage indicator: each shot of an enemy turns the arrow towards where that enemy stands on
// screen and shows it for half a second.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Image;

// Named as the scene data names it.
class HitDirectionArrow : public Component {
 public:
  // The indicator of the running level.
  static inline Handle<HitDirectionArrow> instance;

  // The arrow's picture; its object shows while an indication lasts.
  Handle<Image> direction;

  void directedArrow(Transform& enemy);
  void off();

  void OnStart() override;
  void OnFrame() override;

 private:
  // When the offs of the calls so far fall due, oldest first: each call hides the arrow half a second
  // after it, kept here rather than as delayed calls so that a steady fight allocates nothing.
  std::vector<float> offsDue_;
};

}  // namespace mm
