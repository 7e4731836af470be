#include "game/effects/buoyancy.h"

#include <cmath>

#include "platform/core/random.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"

namespace mm {

void BouyancySimple::OnStart() { randomInterval = Random::Global().Range(frequencyMin, frequencyMax); }

void BouyancySimple::OnFrame() {
  Vec3 p = transform().position();
  p.y += std::cos(Time::Now() * randomInterval) * magnitude;
  transform().SetPosition(p);
}

MM_REGISTER(BouyancySimple) {
  type.Field("frequencyMin", &BouyancySimple::frequencyMin);
  type.Field("frequencyMax", &BouyancySimple::frequencyMax);
  type.Field("magnitude", &BouyancySimple::magnitude);
}

}  // namespace mm
