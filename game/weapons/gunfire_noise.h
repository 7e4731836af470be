#pragma once
// The last shot fired, the player's or a soldier's, where the kit's characters and the animals can hear
// it: gunfire gives the player away to every soldier within earshot, wherever it looks, and startles the
// animals it passes close to.
#include <vector>

#include "game/effects/background_loop.h"
#include "platform/core/math.h"

namespace mm {

struct GunfireNoise {
  // Game time of the last shot; far in the past until the player fires.
  static inline float time = -1e9f;
  static inline Vec3 at;
  // Shots fired so far: a listener tells a shot it has not heard yet from one it has.
  static inline unsigned shots = 0;
  // Where each projectile of the last shot ended: what it struck, or as far as it carries.
  static inline std::vector<Vec3> ends;

  static void Shot(Vec3 where, float now) {
    time = now;
    at = where;
    ++shots;
    ends.clear();
    BackgroundLoop::Loud(now);  // the place's air gives way under the shot
  }
  static void Passed(Vec3 end) { ends.push_back(end); }
};

}  // namespace mm
