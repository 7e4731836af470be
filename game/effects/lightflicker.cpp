/*
 * Sets a light's intensity each frame from Perlin noise, read at a row drawn on start and at the
 * game time.
 */
#include "game/effects/lightflicker.h"

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"

namespace mm {

void Lightflicker::OnStart() { randomintensity = Random::Looks().Range(0.0f, 6.0f); }

void Lightflicker::OnFrame() {
  // Looked up every frame, so a light added later is driven too.
  mylight = object().GetHandle<Light>();
  if (Light* light = mylight.Get())
    light->intensity = Lerp(minFlickerIntensity, maxFlickerIntensity, PerlinNoise(randomintensity, Time::Now()));
}

MM_REGISTER(Lightflicker) {
  type.Field("minFlickerIntensity", &Lightflicker::minFlickerIntensity);
  type.Field("maxFlickerIntensity", &Lightflicker::maxFlickerIntensity);
}

}  // namespace mm
