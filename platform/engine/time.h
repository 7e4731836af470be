#pragma once
// Game time: scaled by the time scale, frozen at scale 0. Physics runs in fixed steps of game time.

namespace mm {

// The engine's clock, advanced once a frame; read through Time.
struct FrameClock {
  float scale = 1, delta = 0, unscaledDelta = 0, smoothDelta = 0;
  double now = 0, unscaledNow = 0, sceneLoadedAt = 0, physicsAccumulator = 0;
  int frame = 0;
  bool inPhysicsStep = false;
};

// Inline reads of one clock at a fixed address: components read the time in every step, and a call that
// first finds the engine cost as much as the step itself.
class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  // Frame time in game seconds (0 at time scale 0); the fixed step inside physics steps.
  static float Delta() { return clock_.inPhysicsStep ? kFixedStep : clock_.delta; }
  static float UnscaledDelta() { return clock_.unscaledDelta; }
  static float SmoothDelta() { return clock_.smoothDelta; }
  static float Scale() { return clock_.scale; }
  static void SetScale(float scale);
  // Game seconds since start.
  static float Now() { return static_cast<float>(clock_.now); }
  static double NowPrecise() { return clock_.now; }
  static float Unscaled() { return static_cast<float>(clock_.unscaledNow); }
  static float SinceSceneLoad() { return static_cast<float>(clock_.now - clock_.sceneLoadedAt); }
  static int FrameCount() { return clock_.frame; }
  static bool InPhysicsStep() { return clock_.inPhysicsStep; }

 private:
  friend class Engine;  // advances it
  static constinit inline FrameClock clock_{};
};

}  // namespace mm
