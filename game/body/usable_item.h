#pragma once
// An object the player can use: tagged "Usable", it is used when the player aims at it from within
// reach and presses use. While aimed at, its picture takes the crosshair's place.
#include <string>

#include "platform/engine/component.h"

namespace mm {

class Object;

class UsableItem : public Component {
 public:
  // A picture under assets/ ("sprites/health_reticle.png"), or empty for the plain crosshair.
  virtual const std::string& Reticle() const = 0;
  // `user` is the player's object.
  virtual void PickUpItem(Object& user) = 0;
};

}  // namespace mm
