#pragma once
// Backends (physics, navigation, drawing, sound, ad networks, automation) hook into the frame here.

namespace mm {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // First thing of a frame: callbacks from other threads are handed to the game here.
  virtual void OnFrameStart() {}
  // After the components' physics steps of one fixed step.
  virtual void OnPhysicsStep(float) {}
  // After the label pass: drawing.
  virtual void OnDraw() {}
  // Last thing of a frame, after removals.
  virtual void OnFrameEnd() {}
  virtual void OnSceneLoaded(Scene&) {}
  // The engine is being reset to the state of a fresh process.
  virtual void OnReset() {}
};

}  // namespace mm
