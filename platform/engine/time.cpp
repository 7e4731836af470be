#include "platform/engine/time.h"

#include "platform/engine/engine.h"

namespace mm {

namespace {
const FrameClock& C() { return Engine::Get().clock(); }
}  // namespace

float Time::Delta() { return C().inPhysicsStep ? kFixedStep : C().delta; }
float Time::UnscaledDelta() { return C().unscaledDelta; }
float Time::SmoothDelta() { return C().smoothDelta; }
float Time::Scale() { return C().scale; }
// The frame time of the running frame follows at once: a scene that freezes in a start loses no time.
void Time::SetScale(float scale) {
  FrameClock& c = Engine::Get().clock_;
  c.scale = scale < 0 ? 0 : scale;
  c.delta = c.unscaledDelta * c.scale;
}
float Time::Now() { return static_cast<float>(C().now); }
double Time::NowPrecise() { return C().now; }
float Time::Unscaled() { return static_cast<float>(C().unscaledNow); }
float Time::SinceSceneLoad() { return static_cast<float>(C().now - C().sceneLoadedAt); }
int Time::FrameCount() { return C().frame; }
bool Time::InPhysicsStep() { return C().inPhysicsStep; }

}  // namespace mm
