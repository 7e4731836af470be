#pragma once
// Backends (physics, navigation, drawing, sound, ad networks, automation) hook into the frame here.

namespace mm {

class Scene;

// Within each hook, systems run phase by phase in this order, whichever of them was used first; systems
// of one phase run in the order they were added.
enum class SystemPhase {
  Input,            // devices and virtual axes, so everything after sees this frame's input
  NetworkHandOver,  // callbacks of the ad networks' threads reach the game
  Navigation,       // navigation meshes put in place, agents walked
  Physics,          // the physics world
  Audio,            // sound follows the frame's sources and listener
  Drawing,          // debug lines, labels, the frame drawn
  Upkeep,           // the store's housekeeping
  Trace,            // automation's trace: last, so it sees what everyone else did
};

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
