#pragma once
// The place a level is set in (its ground, sky and scenery), shared by every level set there: it is
// shown while the level's group is active.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Object;

class LevelPlace : public Component {
 public:
  Handle<Object> place;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace mm
