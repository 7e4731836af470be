#pragma once
// Marks the object that a level's fade-in hangs on; it has no behaviour of its own.
#include "platform/engine/component.h"

namespace mm {

class LevelLoadFade : public Component {};

}  // namespace mm
