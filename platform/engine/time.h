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

class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  // Frame time in game seconds (0 at time scale 0); the fixed step inside physics steps.
  static float Delta();
  static float UnscaledDelta();
  static float SmoothDelta();
  static float Scale();
  static void SetScale(float scale);
  // Game seconds since start.
  static float Now();
  static double NowPrecise();
  static float Unscaled();
  static float SinceSceneLoad();
  static int FrameCount();
  static bool InPhysicsStep();
};

}  // namespace mm
