#pragma once
// What the two look components share: the look input of the player's InputControl turns the object
// by yaw and pitch about a rest orientation, within limits, with the weapons' recoil on top, smoothed.
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace mm {

class InputControl;

class LookComponent : public Component {
 public:
  Handle<InputControl> InputComponent;
  Handle<Object> playerObj;
  float sensitivity = 4;
  float sensitivityAmt = 4;
  float minimumX = -180;
  float maximumX = 180;
  float minimumY = -85;
  float maximumY = 85;
  float rotationX = 0;
  float rotationY = 0;
  float inputY = 0;
  float smoothSpeed = 0.35f;
  Quat originalRotation;
  float recoilX = 0;
  float recoilY = 0;
  // Degrees per unit of sensitivity and of look input: turns the stored sensitivity's small unit into a
  // useful turning speed.
  float lookScale = 1;
  // Up on the stick looks down.
  bool invertY = false;

  // The remainder of `angle` by 360 (keeping its sign), then clamped; beyond a limit it holds there.
  static float ClampAngle(float angle, float min, float max);

  // The aim angles that point the view at `point`, as a stick would have turned it there; false when the
  // point lies beyond the limits and the aim stops at them.
  bool AimAt(Vec3 point);

 protected:
  // The player through the main camera's PlayerCamera, its InputControl, and a rigid body on this object
  // kept from turning.
  void FindPlayer();
  // One frame's turn; false when the game is paused and nothing moved.
  bool Turn();
};

template <class T>
void RegisterLookFields(TypeBuilder<T>& type) {
  type.Field("InputComponent", static_cast<Handle<InputControl> T::*>(&LookComponent::InputComponent));
  type.Field("playerObj", static_cast<Handle<Object> T::*>(&LookComponent::playerObj));
  type.Field("sensitivity", static_cast<float T::*>(&LookComponent::sensitivity), {0, 1000, "look speed"});
  type.Field("sensitivityAmt", static_cast<float T::*>(&LookComponent::sensitivityAmt), {0, 1000, "look speed"});
  type.Field("minimumX", static_cast<float T::*>(&LookComponent::minimumX), {-360, 360, "degrees"});
  type.Field("maximumX", static_cast<float T::*>(&LookComponent::maximumX), {-360, 360, "degrees"});
  type.Field("minimumY", static_cast<float T::*>(&LookComponent::minimumY), {-90, 90, "degrees"});
  type.Field("maximumY", static_cast<float T::*>(&LookComponent::maximumY), {-90, 90, "degrees"});
  type.Field("rotationX", static_cast<float T::*>(&LookComponent::rotationX));
  type.Field("rotationY", static_cast<float T::*>(&LookComponent::rotationY));
  type.Field("inputY", static_cast<float T::*>(&LookComponent::inputY));
  type.Field("smoothSpeed", static_cast<float T::*>(&LookComponent::smoothSpeed),
             {0, 1, "of the way to the aim a 60th of a second"});
  type.Field("originalRotation", static_cast<Quat T::*>(&LookComponent::originalRotation));
  type.Field("recoilX", static_cast<float T::*>(&LookComponent::recoilX));
  type.Field("recoilY", static_cast<float T::*>(&LookComponent::recoilY));
  type.Field("lookScale", static_cast<float T::*>(&LookComponent::lookScale), {0, 10000, "degrees a unit of look"});
  type.Field("invertY", static_cast<bool T::*>(&LookComponent::invertY));
}

}  // namespace mm
