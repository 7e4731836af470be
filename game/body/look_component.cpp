/*
 * Look input adds up in rotationX and rotationY, recoil is laid over them, and the object's
 * rotation eases towards the sum, measured from originalRotation. FindPlayer supplies the input;
 * until it has found one, Turn counts the look as zero. AimAt overwrites the same two angles, so
 * the next Turn carries the view to the point with the usual smoothing.
 */
#include "game/body/look_component.h"

#include <cmath>

#include "game/body/input_control.h"
#include "game/body/player_camera.h"
#include "platform/engine/time.h"
#include "platform/input/cursor.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace mm {

// 370 becomes 10, but with limits of -180 and 180 an angle of 190 becomes 180, not -170: the view
// stops there and does not wrap.
float LookComponent::ClampAngle(float angle, float min, float max) { return Clamp(std::fmod(angle, 360.0f), min, max); }

void LookComponent::FindPlayer() {
  Camera* camera = Camera::main();
  PlayerCamera* eyes = camera ? camera->object().GetComponent<PlayerCamera>() : nullptr;
  if (eyes) playerObj = eyes->playerObj;
  if (Object* player = playerObj.Get()) InputComponent = player->GetHandle<InputControl>();
  if (auto* body = object().GetComponent<Rigidbody>()) body->freezeRotation = true;
}

bool LookComponent::Turn() {
  // Leaving here also keeps the division by the time scale further down from dividing by zero.
  if (Time::Scale() <= 0 || Time::SmoothDelta() <= 0) {
    Cursor::SetLocked(false);
    Cursor::SetVisible(true);
    return false;
  }
  const InputControl* input = InputComponent.Get();
  const float lookX = input ? input->lookX : 0;
  const float lookY = (input ? input->lookY : 0) * (invertY ? -1.0f : 1.0f);
  const float s = sensitivityAmt * Time::Scale() * lookScale;
  rotationX += lookX * s;
  rotationY += lookY * s;
  // A kick that would carry the view past a limit becomes part of the aim, where the clamp holds it.
  if (recoilY > maximumY - lookY * s) {
    rotationY += recoilY;
    recoilY = 0;
  }
  if (recoilX > maximumX - lookX * s) {
    rotationX += recoilX;
    recoilX = 0;
  }
  rotationX = ClampAngle(rotationX, minimumX, maximumX);
  // The pitch limits shift by the recoil so that the sum stays within them: with a maximum of 85
  // and a recoil of 5, the aim stops at 80.
  rotationY = ClampAngle(rotationY, minimumY - recoilY, maximumY - recoilY);
  inputY = rotationY + recoilY;

  const Quat target = originalRotation * Quat::AngleAxis(rotationX + recoilX, Vec3::Up()) *
                      Quat::AngleAxis(rotationY + recoilY, -Vec3::Right());
  Transform& t = transform();
  // Dividing by the time scale keeps the smoothing even in slow motion: 0.35 with a delta of 1/60
  // at scale 1 covers 0.35 of the way, and so does a delta of 1/120 at scale 0.5.
  const Quat turned = Slerp(t.rotation(), target, smoothSpeed * Time::SmoothDelta() * 60.0f / Time::Scale());
  const Vec3 e = turned.EulerAngles();
  // Blending two rotations can bring in roll, so it is dropped to keep the view level.
  t.SetRotation(Quat::Euler(e.x, e.y, 0));
  return true;
}

bool LookComponent::AimAt(Vec3 point) {
  const Vec3 towards = point - transform().position();
  if (towards.SqrLength() < kEpsilon) return true;
  const Vec3 local = originalRotation.Inverse() * towards.Normalized();
  // Turn adds the recoil back, so it is taken off here: a yaw of 30 with a recoil of 2 is stored
  // as 28.
  const float yaw = std::atan2(local.x, local.z) * kRad2Deg - recoilX;
  const float pitch = std::atan2(local.y, std::hypot(local.x, local.z)) * kRad2Deg - recoilY;
  rotationX = ClampAngle(yaw, minimumX, maximumX);
  rotationY = ClampAngle(pitch, minimumY - recoilY, maximumY - recoilY);
  return rotationX == yaw && rotationY == pitch;
}

}  // namespace mm
