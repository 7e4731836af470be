#pragma once
// What the two view-bob components share: the camera whose offsets they write, the walker whose stride
// they follow, and how strongly they bob this frame (eased in and out as the player starts and stops).
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/type_registry.h"

namespace mm {

class CameraKick;
class FPSRigidBodyWalker;
class FPSPlayer;

class ViewBob : public Component {
 public:
  // How quickly the bob fades in and out, per second.
  float settleSpeed = 6;
  // The share of the bob left while aiming through the sights.
  float zoomedScale = 0.25f;

 protected:
  void FindParts();
  // The bob's strength for this frame, 0 standing.
  float Strength(float dt);

  Handle<CameraKick> kick_;
  Handle<FPSRigidBodyWalker> walker_;
  Handle<FPSPlayer> player_;

 private:
  float strength_ = 0;
};

template <class T>
void RegisterBobFields(TypeBuilder<T>& type) {
  type.Field("settleSpeed", static_cast<float T::*>(&ViewBob::settleSpeed));
  type.Field("zoomedScale", static_cast<float T::*>(&ViewBob::zoomedScale));
}

}  // namespace mm
