#pragma once
// Game time: scaled by the time scale, frozen at scale 0. Physics runs in fixed steps of game time.

namespace mm {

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
