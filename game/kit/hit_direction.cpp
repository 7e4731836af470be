/*
 * Turns the hit indicator towards an enemy and hides it again after a short delay. directedArrow
 * shows the picture and sets its angle from the enemy's projected position, then calls off by its
 * registered name, so the name in Invoke and the one in the registration must agree.
 */
#include "game/kit/hit_direction.h"

#include <cmath>

#include "platform/core/process_state.h"
#include "platform/engine/object.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace mm {
namespace {

[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { hitDirection::instance = {}; });

// The indicator's picture points 25 degrees above its right-hand side.
constexpr float kPictureTurn = 0.43633232f;
constexpr float kShownFor = 0.5f;

}  // namespace

void hitDirection::OnStart() { instance = Self<hitDirection>(); }

void hitDirection::directedArrow(Transform& enemy) {
  Image* arrow = direction.Get();
  if (!arrow) return;
  arrow->object().SetActive(true);
  if (const Camera* camera = Camera::main()) {
    Vec3 onScreen = camera->WorldToScreenPoint(enemy.position());
    if (onScreen.z < 0) onScreen = onScreen * -1.0f;
    const float a = std::atan2(onScreen.y, onScreen.x);
    // The picture's built-in turn comes off first: an angle of 90 degrees rotates it by 65.
    arrow->transform().SetLocalRotation(Quat::Euler(0, 0, (a - kPictureTurn) * 57.29578f));
  }
  Invoke("off", kShownFor);
}

void hitDirection::off() {
  if (Image* arrow = direction.Get()) arrow->object().SetActive(false);
}

MM_REGISTER(hitDirection) {
  type.Field("direction", &hitDirection::direction);
  type.Op("off", &hitDirection::off);
}

}  // namespace mm
