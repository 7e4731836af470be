#pragma once
// The main camera names the player whose eyes it is: the body's components find the player through it
// without knowing how the camera moves (CameraKick is the one in play).
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Object;

class PlayerCamera : public Component {
 public:
  Handle<Object> playerObj;
};

}  // namespace mm
