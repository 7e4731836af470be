#pragma once
// The last shot fired, the player's or a soldier's, where the kit's characters can hear it: gunfire gives
// the player away to every soldier within earshot, wherever it looks.
#include "game/effects/background_loop.h"
#include "platform/core/math.h"

namespace mm {

struct GunfireNoise {
  // Game time of the last shot; far in the past until the player fires.
  static inline float time = -1e9f;
  static inline Vec3 at;

  static void Shot(Vec3 where, float now) {
    time = now;
    at = where;
    BackgroundLoop::Loud(now);  // the place's air gives way under the shot
  }
};

}  // namespace mm
