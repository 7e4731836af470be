/*
 * Adds a cosine of the game time to its object's height each frame, at a rate drawn on start.
 */
#include "game/effects/buoyancy.h"

#include <cmath>

#include "platform/core/random.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"

namespace mm {

void Buoyancy::OnStart() { randomInterval = Random::Global().Range(frequencyMin, frequencyMax); }

void Buoyancy::OnFrame() {
  Vec3 p = transform().position();
  // The steps sum to a swing of about magnitude * fps / rate: 0.0025 * 60 / 1 = 0.15 units.
  p.y += std::cos(Time::Now() * randomInterval) * magnitude;
  transform().SetPosition(p);
}

MM_REGISTER_AS(Buoyancy, "BouyancySimple") {
  type.Field("frequencyMin", &Buoyancy::frequencyMin);
  type.Field("frequencyMax", &Buoyancy::frequencyMax);
  type.Field("magnitude", &Buoyancy::magnitude);
}

}  // namespace mm
